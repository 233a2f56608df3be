/*
 * Start puts the effect under its user and then either gives its lifetime to a copy already
 * running there and leaves, or takes the user over: multipliers in the player state, an overlay
 * material and the fade-in routine. Update counts life_time down and ends the effect once it drops
 * below zero. End, Leave and OnDestroy all go through Restore, which acts only while _running is
 * set, so the user is put back once and a copy that never took over changes nothing.
 */
#include "game/skill/skill_steel_titan.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/material.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_character.hpp"
#include "game/fighter/player_state.hpp"
#include "game/skill/find_below.hpp"
#include "game/skill/skill.hpp"

namespace gameplay {

void Skill_SteelTitan::Start() {
    if (!skill) skill = GetComponentInParent<Skill>();
    Skill* s = skill.get();
    Player* user = s ? s->owner() : nullptr;
    if (!user) {
        Leave();
        return;
    }
    transform().SetParent(&user->transform());
    // SetParent has already put this copy below the user, so the search must skip it, as well as
    // copies that are about to be destroyed.
    auto runningOther = [this](const Skill_SteelTitan& t) { return &t != this && t._running && !t.destroyRequested(); };
    if (Skill_SteelTitan* other = FindBelow<Skill_SteelTitan>(user->transform(), runningOther)) {
        other->life_time += s->_lifeTime;
        Leave();
        return;
    }
    _user = user;
    _running = true;
    PlayerState& st = user->state();
    st.damage_mult = kDamageMult;
    st.weight_mult = kWeightMult;
    st.blow_mult = 0;
    if (auto* character = user->playerCharacter.get()) character->SetMaterial(kMaterialSlot, mat_steelTitan);
    StartRoutine(FadeIn());
    life_time = s->_lifeTime;
}

engine::Routine Skill_SteelTitan::FadeIn() {
    Player* user = _user.get();
    PlayerCharacter* character = user ? user->playerCharacter.get() : nullptr;
    std::shared_ptr<engine::Material> mat = character ? character->GetMaterial(kMaterialSlot) : nullptr;
    if (!mat) co_return;
    for (float t = 0;;) {
        // At 0.8 per second t reaches 1 after 1 / 0.8 = 1.25 seconds; the clamp keeps the last
        // step from overshooting kAlphaScale.
        t += engine::Time::deltaTime() * 0.8f;
        mat->SetFloat("_Alpha", kAlphaScale * engine::Clamp(t, 0.0f, 1.0f));
        if (t >= 1) co_return;
        co_await engine::NextFrame();
    }
}

void Skill_SteelTitan::Update() {
    if (!_running || life_time < 0) return;
    life_time -= engine::Time::deltaTime();
    if (life_time < 0) End();
}

void Skill_SteelTitan::Restore() {
    if (!_running) return;
    _running = false;
    Player* user = _user.get();
    if (!user) return;
    PlayerState& st = user->state();
    st.damage_mult = 1;
    st.weight_mult = 1;
    st.blow_mult = 1;
    if (auto* character = user->playerCharacter.get()) character->SetMaterial(kMaterialSlot, nullptr);
}

void Skill_SteelTitan::End() {
    Restore();
    Leave();
}

void Skill_SteelTitan::Leave() {
    Restore();
    Skill::LetPartGo(*this, skill.get());
}

void Skill_SteelTitan::Rearm() {
    _user = nullptr;
    _running = false;
    life_time = 0;
    if (mat_steelTitan) mat_steelTitan->SetFloat("_Alpha", 0);  // as built: the fade-in starts clear
}

// Removed before its time (the battle scene went), the user must not stay made of steel.
void Skill_SteelTitan::OnDestroy() { Restore(); }

}  // namespace gameplay
