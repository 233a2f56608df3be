/*
 * Empties the ten shared events of listeners; raisedBy is left to the From objects that set it.
 */
#include "game/fighter/player_event.hpp"

namespace gameplay::player {

void PlayerEvent::ClearAllEvents() {
    DashStart.Clear();
    AttackHit.Clear();
    AttackCrash.Clear();
    UseSkill.Clear();
    OnKnocked.Clear();
    OnOut.Clear();
    OnBlowToDead.Clear();
    OnRespawn.Clear();
    OnCombo.Clear();
    OnComboEnd.Clear();
}

}  // namespace gameplay::player
