/*
 * Hides a fighter for as long as the skill's lifetime lasts. Start either takes over the user,
 * setting its invisible flag and opacity, or hands its time to an effect already running and
 * leaves. Update counts down to End, and Forget undoes the change when the effect is removed while
 * still running.
 */
#include "game/skill/skill_invisible.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_character.hpp"
#include "game/fighter/player_state.hpp"
#include "game/skill/find_below.hpp"
#include "game/skill/skill.hpp"

namespace gameplay {

// The running effect lives under its user: found there, with no register to keep.
Skill_Invisible* Skill_Invisible::Instance(const Player& user) {
    return FindBelow<Skill_Invisible>(user.transform(),
                                      [](const Skill_Invisible& e) { return e._running && !e.destroyRequested(); });
}

void Skill_Invisible::Start() {
    if (!skill) skill = GetComponentInParent<Skill>();
    Skill* s = skill.get();
    Player* user = s ? s->owner() : nullptr;
    if (!user) {
        Leave();
        return;
    }
    if (Skill_Invisible* current = Instance(*user); current && current != this) {
        // With 3 seconds left and a new use of 5, the running effect goes on for 8.
        current->life_time += s->_lifeTime;
        Leave();
        return;
    }
    _user = user;
    _running = true;
    // Instance searches below the user, so this move is what lets a later use find the running
    // effect.
    transform().SetParent(&user->transform());
    user->state().invisible = true;
    if (auto* character = user->playerCharacter.get()) character->SetVisible(kOpacity);
    life_time = s->_lifeTime;
}

void Skill_Invisible::Update() {
    // A lifetime that is already negative is not counted down.
    if (!_running || life_time < 0) return;
    life_time -= engine::Time::deltaTime();
    if (life_time < 0) End();
}

void Skill_Invisible::End() {
    _running = false;
    if (Player* user = _user.get()) {
        user->state().invisible = false;
        if (auto* character = user->playerCharacter.get()) character->SetVisible(1);
    }
    Leave();
}

void Skill_Invisible::Leave() {
    // Must come before _running is cleared: Forget gives the fighter back its visibility only
    // while that flag is set.
    Forget();
    _running = false;
    Skill::LetPartGo(*this, skill.get());
}

void Skill_Invisible::OnDestroy() { Forget(); }

void Skill_Invisible::Forget() {
    Player* user = _user.get();
    if (!user) return;
    // Removed before its time (its fighter's scene went): the fighter must not stay untouchable.
    if (_running) {
        user->state().invisible = false;
        if (auto* character = user->playerCharacter.get()) character->SetVisible(1);
    }
}

}  // namespace gameplay
