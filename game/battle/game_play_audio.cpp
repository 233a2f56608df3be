/*
 * Plays a sound for each battle event it subscribes to, and only while the component is enabled. A
 * handler picks volume and pitch and passes its clip to Play(), which drops the request when the
 * clip or the audio manager is missing. Grunts take a second path, through a container that picks
 * among several clips. The only state carried from one event to the next is the clash lock, which
 * a routine releases after a short wait.
 */
#include "game/battle/game_play_audio.hpp"

#include "engine/audio/builtin_sounds.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "game/battle/audio_random_container.hpp"
#include "game/fighter/player_event.hpp"
#include "game/flow/audio_manager.hpp"

namespace gameplay {

using player::PlayerEvent;

void GamePlayAudio::UseSounds(engine::SoundBank& bank) {
    namespace s = engine::sounds;
    PlayerDash = bank.Get(s::kDash);
    PlayerAttackHit = bank.Get(s::kHit);
    PlayerAttackClash = bank.Get(s::kClash);
    PlayerKnocked = bank.Get(s::kKnocked);
    PlayerBlowToDead = bank.Get(s::kBlowOut);
    PlayerDead = bank.Get(s::kOut);
    PlayerRebirth = bank.Get(s::kRespawn);
    // Emptied first, so a second call replaces the grunts instead of doubling them; a grunt the
    // bank lacks is left out.
    if (_randomGrunts) {
        _randomGrunts->clips.clear();
        for (std::string_view grunt : s::kGrunts)
            if (auto clip = bank.Get(grunt)) _randomGrunts->clips.push_back({std::move(clip), 1});
    }
}

// Each Add here needs its matching Remove in OnDisable(), or the static events would keep calling
// a disabled component.
void GamePlayAudio::OnEnable() {
    PlayerEvent::DashStart.Add(this, &GamePlayAudio::OnDashStart);
    PlayerEvent::AttackHit.Add(this, &GamePlayAudio::OnAttackHit);
    PlayerEvent::AttackCrash.Add(this, &GamePlayAudio::OnAttackCrash);
    PlayerEvent::UseSkill.Add(this, &GamePlayAudio::OnUseSkill);
    PlayerEvent::OnKnocked.Add(this, &GamePlayAudio::OnKnocked);
    PlayerEvent::OnOut.Add(this, &GamePlayAudio::OnOut);
    PlayerEvent::OnBlowToDead.Add(this, &GamePlayAudio::OnBlowToDead);
    PlayerEvent::OnRespawn.Add(this, &GamePlayAudio::OnRespawn);
}

void GamePlayAudio::OnDisable() {
    PlayerEvent::DashStart.Remove(this, &GamePlayAudio::OnDashStart);
    PlayerEvent::AttackHit.Remove(this, &GamePlayAudio::OnAttackHit);
    PlayerEvent::AttackCrash.Remove(this, &GamePlayAudio::OnAttackCrash);
    PlayerEvent::UseSkill.Remove(this, &GamePlayAudio::OnUseSkill);
    PlayerEvent::OnKnocked.Remove(this, &GamePlayAudio::OnKnocked);
    PlayerEvent::OnOut.Remove(this, &GamePlayAudio::OnOut);
    PlayerEvent::OnBlowToDead.Remove(this, &GamePlayAudio::OnBlowToDead);
    PlayerEvent::OnRespawn.Remove(this, &GamePlayAudio::OnRespawn);
    // The delay's routine stopped with the component; a clash after coming back must sound.
    _attackCrashDelay = false;
}

void GamePlayAudio::Play(const engine::AudioClipPtr& clip, float volume, float pitch) {
    if (AudioManager::Instance && clip) AudioManager::Instance->PlayOneShot(clip, volume, pitch);
}

void GamePlayAudio::PlayerGrunts(float percentage) {
    // Grunts bypass Play(), so the effects switch is checked here. The chance runs from 0 to 1: a
    // dash passes 0.2 and grunts about one time in five.
    if (!AudioManager::Instance || !AudioManager::Instance->SFXOn()) return;
    if (percentage > engine::Random::value() && _randomGrunts) _randomGrunts->Play();
}

void GamePlayAudio::OnDashStart() {
    PlayerGrunts(kDashGruntChance);
    Play(PlayerDash, volume_PlayerDash, 1);
}

void GamePlayAudio::OnAttackHit(float, bool critical) {
    // The two pitch ranges don't overlap, so a critical hit is higher than any normal one, besides
    // being 10% louder.
    if (critical)
        Play(PlayerAttackHit, volume_PlayerAttackHit * 1.1f, engine::Random::Range(1.2f, 1.5f));
    else
        Play(PlayerAttackHit, volume_PlayerAttackHit, engine::Random::Range(0.75f, 1.1f));
}

void GamePlayAudio::OnAttackCrash() {
    // A clash is raised by both fighters and by the attack area in the same step: one sound.
    if (_attackCrashDelay) return;
    Play(PlayerAttackClash, volume_PlayerAttackClash, 1);
    // Locks out further clashes for 0.5 seconds. Those arriving meanwhile are dropped, neither
    // queued nor extending the wait.
    _attackCrashDelay = true;
    StartRoutine(ClashDelay());
}

engine::Routine GamePlayAudio::ClashDelay() {
    co_await engine::Wait(kClashRepeatSeconds);
    _attackCrashDelay = false;
}

void GamePlayAudio::OnUseSkill() { PlayerGrunts(1); }

void GamePlayAudio::OnKnocked(float knockedTimes) {
    // The comparison is strict: a knock-back of exactly 0.5 seconds stays silent, one of 0.6
    // sounds.
    if (knockedTimes > kKnockSoundFrom) Play(PlayerKnocked, volume_PlayerKnocked, engine::Random::Range(0.8f, 1.25f));
}

void GamePlayAudio::OnOut() { Play(PlayerDead, volume_PlayerDead, 1); }
void GamePlayAudio::OnBlowToDead() { Play(PlayerBlowToDead, volume_PlayerBlowToDead, 1); }
void GamePlayAudio::OnRespawn() { Play(PlayerRebirth, volume_PlayerRebirth, 1); }

}  // namespace gameplay
