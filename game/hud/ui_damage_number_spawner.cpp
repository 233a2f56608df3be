#include "game/hud/ui_damage_number_spawner.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "game/fighter/i_damage.hpp"
#include "game/hud/ui_damage_number.hpp"

namespace gameplay {

void UI_DamageNumberSpawner::Awake() {
    _dmgPools.Reserve(10);
    _dmgPools.create = [this]() -> UI_DamageNumber* {
        engine::GameObject* go = engine::Instantiate(pf_uiDamagerNumber, &transform());
        auto* n = go ? go->GetComponent<UI_DamageNumber>() : nullptr;
        if (!n) {
            static bool said = false;
            if (!said) engine::Log::Warning("[gameplay] hud: the damage number template \"{}\" makes no number", pf_uiDamagerNumber);
            said = true;
            if (go) engine::Destroy(go);
        }
        return n;
    };
    _dmgPools.onRelease = [](UI_DamageNumber& n) { n.gameObject().SetActive(false); };
    // The numbers' canvas sees the arena through whichever camera is the main one.
    if (auto* canvas = GetComponent<engine::Canvas>())
        canvas->SetWorldCamera([] {
            engine::Camera* cam = engine::Camera::main();
            return cam ? cam->projectionMatrix() * cam->worldToCameraMatrix() : engine::Matrix4(1);
        });
}

void UI_DamageNumberSpawner::OnEnable() {
    _token = IDamage::onGotDamage.Add([this](engine::Vector3 at, float damage, bool critical) {
        ShowDamageNumber(at, damage, critical);
    });
}

void UI_DamageNumberSpawner::OnDisable() {
    if (_token) IDamage::onGotDamage.Remove(_token);
    _token = 0;
}

void UI_DamageNumberSpawner::ShowDamageNumber(const engine::Vector3& position, float damage, bool critical) {
    // A hit that passed through an invisible fighter reports no damage worth a number.
    if (!std::isfinite(damage) || damage < 0) return;
    UI_DamageNumber* n = _dmgPools.Get();
    if (!n) return;
    n->transform().SetPosition(position + engine::Vector3(engine::Random::Range(-0.1f, 0.1f),
                                                          engine::Random::Range(0.0f, 0.1f), 0));
    n->Show(damage, critical, [this](UI_DamageNumber& number) { OnDamageNumberKilled(number); });
}

void UI_DamageNumberSpawner::OnDamageNumberKilled(UI_DamageNumber& number) { _dmgPools.Release(number); }

}  // namespace gameplay
