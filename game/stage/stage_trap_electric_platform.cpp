/*
 * Wraps an electric trigger around the platform it is mounted on and hurts fighters who touch it
 * during the burning phase. Start fits the box and the looks, OnEnable starts the shared trap
 * cycle, and that cycle reports back through SetLook. OnTriggerStay deals the damage, scaled by
 * the league.
 */
#include "game/stage/stage_trap_electric_platform.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/fighter/hurt_box.hpp"
#include "game/stage/stage_battle.hpp"
#include "game/stage/trap_cycle.hpp"
#include "game/stage/stage_platform.hpp"
#include "game/stage/stage_settings.hpp"
#include "game/stage/trap_damage_pause.hpp"

namespace gameplay {

void Stage_TrapElectricPlatform::Start() {
    _platform = GetComponentInParent<StagePlatform>();
    engine::BoxCollider* platformBox = _platform ? _platform->boxCollider() : nullptr;
    if (!platformBox) return;
    transform().SetPosition(platformBox->worldCenter());
    // A tenth larger than the platform on each axis: a slab 1 thick gets a box 1.1 thick, which
    // reaches 0.05 above the top, where fighters stand.
    const engine::Vector3 size = platformBox->size() * 1.1f;
    if (_boxCollider) {
        _boxCollider->SetCenter(engine::Vector3(0));
        _boxCollider->SetSize(size);
        _boxCollider->SetIsTrigger(true);
    }
    // The looks are unit boxes made to wrap the platform like the trigger does.
    for (engine::GameObject* look : {_warning.get(), _fire.get()})
        if (look) look->transform().SetLocalScale(size);
}

void Stage_TrapElectricPlatform::OnEnable() {
    // Enabling again must not leave two cycles driving the same phase and looks.
    StopRoutine(_emmitFire);
    _emmitFire = StartRoutine(EmmitFire());
}

void Stage_TrapElectricPlatform::SetLook(bool warning, bool burning) {
    if (_boxCollider) _boxCollider->SetEnabled(burning);
    if (_warning) _warning->SetActive(warning);
    if (_fire) _fire->SetActive(burning);
}

engine::Routine Stage_TrapElectricPlatform::EmmitFire() {
    return RunTrapCycle(_phase, {fireDelayTims, warningTimes, fireDurations},
                        [this](bool warning, bool burning) { SetLook(warning, burning); });
}

void Stage_TrapElectricPlatform::OnTriggerStay(engine::Collider& other) {
    if (_phase != TrapPhase::Burning) return;
    if (!TakeDamageTurn(_prvDmgTime, dmgDelayTimes)) return;
    auto* hurtBox = other.gameObject().GetComponent<HurtBox>();
    if (!hurtBox) return;
    const engine::Vector3 away = other.transform().position() - transform().position();
    // At the exact centre there is no direction, and the division would be by zero. Otherwise (3,
    // 4, 0) becomes (0.6, 0.8, 0).
    const engine::Vector3 dir = engine::Magnitude(away) <= 0.00001f ? engine::Vector3(0) : away / engine::Magnitude(away);
    const float league = static_cast<float>(StageSettings::DamageLeague());
    // In league 3 the default 5 damage and 2 impact become 15 and 6.
    hurtBox->GotDamage(dir, dmg * league, impact * league, false, -1);
}

}  // namespace gameplay
