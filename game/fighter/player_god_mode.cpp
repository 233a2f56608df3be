/*
 * Sets isGod on the fighter above it while its object is active. StartGodMode sets the flag at
 * once and starts Run, which lights the glow, waits for play and counts down godTimes.
 */
#include "game/fighter/player_god_mode.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "game/fighter/battle_link.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_character.hpp"
#include "game/fighter/player_state.hpp"

namespace gameplay {

Player* PlayerGodMode::_player() const {
    // The effect sits on a child of the fighter, never on the fighter itself.
    engine::Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponentInParent<Player>() : nullptr;
}

void PlayerGodMode::StartGodMode() {
    if (Player* p = _player()) p->state().isGod = true;
    StopRoutine(_run);
    _run = StartRoutine(Run());
}

void PlayerGodMode::StopGodMode() {
    StopRoutine(_run);
    Player* p = _player();
    // A fighter on its way out is left untouched.
    if (!p || !p->alive() || p->destroyRequested()) return;
    p->state().isGod = false;
    if (auto* character = p->playerCharacter.get()) character->SetGlow(false);
}

engine::Routine PlayerGodMode::Run() {
    // The character may arrive later than this effect, so the glow waits for it.
    co_await engine::WaitUntil([this] {
        Player* p = _player();
        return p && p->playerCharacter;
    });
    if (Player* p = _player()) p->playerCharacter->SetGlow(true);
    // Granted during the countdown, the protection starts counting only when the battle plays.
    if (IBattle* battle = IBattle::Current(); battle && !battle->isPlay())
        co_await engine::WaitUntil([] {
            IBattle* b = IBattle::Current();
            return !b || b->isPlay();
        });
    for (float t = 0; t < godTimes; t += engine::Time::deltaTime()) co_await engine::NextFrame();
    // Goes last: switching the object off calls StopGodMode through OnDisable, which clears isGod
    // and the glow and stops this routine.
    gameObject().SetActive(false);
}

}  // namespace gameplay
