#include "game/hud/ui_damage_number_spawner.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/canvas.hpp"
#include "game/fighter/i_damage.hpp"
#include "game/hud/main_camera_view.hpp"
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
        canvas->SetWorldCamera(&MainCameraViewProjection);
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
    const engine::Vector3 at = position + engine::Vector3(engine::Random::Range(-0.1f, 0.1f), engine::Random::Range(0.0f, 0.1f), 0);
    const bool big = UI_DamageNumber::IsBig(damage, critical);
    const float size = big ? UI_DamageNumber::kCriticalSize : UI_DamageNumber::kNormalSize;
    n->transform().SetPosition(ClearOfShown(at, size, UI_DamageNumber::Label(damage).size()));
    n->Show(damage, critical, [this](UI_DamageNumber& number) { OnDamageNumberKilled(number); });
    _shown.emplace_back(n);
}

engine::Vector3 UI_DamageNumberSpawner::ClearOfShown(engine::Vector3 at, float size, std::size_t chars) const {
    // Numbers only rise, so a new one set above where an overlapping one comes to rest never
    // crosses it. Each move can make a new overlap with a number higher up, hence the passes; one
    // pass per number shown is enough, as every move goes above one more of them.
    const float width = size * kGlyphWidth * static_cast<float>(chars);
    for (std::size_t pass = 0; pass <= _shown.size(); ++pass) {
        bool moved = false;
        for (const auto& ref : _shown) {
            const UI_DamageNumber* other = ref.get();
            if (!other || !other->gameObject().activeSelf()) continue;
            const engine::Vector3& rest = other->restingPosition();
            const float otherSize = other->fontSize();
            const float otherWidth = otherSize * kGlyphWidth * static_cast<float>(other->_txt ? other->_txt->text().size() : 1);
            const float needX = (width + otherWidth) / 2;
            const float needY = (size + otherSize) / 2;
            if (std::abs(at.x - rest.x) >= needX || at.y >= rest.y + needY || at.y + needY <= rest.y - 2 * UI_DamageNumber::kRise) continue;
            at.y = rest.y + needY;
            moved = true;
        }
        if (!moved) break;
    }
    return at;
}

void UI_DamageNumberSpawner::OnDamageNumberKilled(UI_DamageNumber& number) {
    std::erase_if(_shown, [&](const engine::Ref<UI_DamageNumber>& r) { return !r || r.get() == &number; });
    _dmgPools.Release(number);
}

}  // namespace gameplay
