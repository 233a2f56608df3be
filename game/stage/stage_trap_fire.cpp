/*
 * Burns on a timed cycle and hurts fighters in its flames: OnEnable starts the cycle, which calls
 * SetLook to switch the glow, flames and trigger, and OnTriggerStay deals damage scaled by the
 * league.
 */
#include "game/stage/stage_trap_fire.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/fighter/hurt_box.hpp"
#include "game/stage/stage_battle.hpp"
#include "game/stage/trap_cycle.hpp"
#include "game/stage/stage_settings.hpp"
#include "game/stage/trap_damage_pause.hpp"

namespace gameplay {

void Stage_TrapFire::OnEnable() {
    // The old cycle is stopped first, or enabling again would leave two of them switching the same
    // parts.
    StopRoutine(_emmitFire);
    _emmitFire = StartRoutine(EmmitFire());
}

void Stage_TrapFire::SetLook(bool glow, bool burning) {
    // The trigger follows the flames, not the glow, so a glow alone does not hurt.
    if (_collider) _collider->SetEnabled(burning);
    if (_glow) _glow->SetActive(glow);
    if (_fire) _fire->SetActive(burning);
}

engine::Routine Stage_TrapFire::EmmitFire() {
    return RunTrapCycle(_phase, {fireDelayTims, warningTimes, fireDurations},
                        [this](bool warning, bool burning) { SetLook(warning, burning); });
}

void Stage_TrapFire::OnTriggerStay(engine::Collider& other) {
    if (_phase != TrapPhase::Burning) return;
    if (!TakeDamageTurn(_prvDmgTime, dmgDelayTimes)) return;
    auto* hurtBox = other.gameObject().GetComponent<HurtBox>();
    if (!hurtBox) return;
    const float league = static_cast<float>(StageSettings::DamageLeague());
    // The flames push the way the trap was mounted: up from the ground's top, out of its sides,
    // down from under a platform.
    hurtBox->GotDamage(transform().up(), dmg * league, impact * league, false, -1);
}

}  // namespace gameplay
