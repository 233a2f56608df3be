#pragma once
// The battle's sounds: turns the battle event hub's events into sounds with a random pitch, and
// now and then a fighter's grunt. Every sound goes through the audio manager, which stays silent
// while effects are switched off.
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class SoundBank;
}

namespace gameplay {

class AudioRandomContainer;

class GamePlayAudio : public engine::Component {
public:
    engine::AudioClipPtr PlayerDash;
    float volume_PlayerDash = 1;
    engine::AudioClipPtr PlayerAttackHit;
    float volume_PlayerAttackHit = 1;
    engine::AudioClipPtr PlayerAttackClash;
    float volume_PlayerAttackClash = 1;
    engine::AudioClipPtr PlayerKnocked;
    float volume_PlayerKnocked = 1;
    engine::AudioClipPtr PlayerBlowToDead;
    float volume_PlayerBlowToDead = 1;
    engine::AudioClipPtr PlayerDead;
    float volume_PlayerDead = 1;
    engine::AudioClipPtr PlayerRebirth;
    float volume_PlayerRebirth = 1;
    engine::Ref<AudioRandomContainer> _randomGrunts;
    bool _attackCrashDelay = false;

    static constexpr float kClashRepeatSeconds = 0.5f;
    static constexpr float kDashGruntChance = 0.2f;
    static constexpr float kKnockSoundFrom = 0.5f;  // seconds of knock-back; shorter ones are silent

    // Takes the battle clips and the grunts from the game's sound bank.
    void UseSounds(engine::SoundBank& bank);
    void PlayerGrunts(float percentage);

    void OnDashStart();
    void OnAttackHit(float damage, bool critical);
    void OnAttackCrash();
    void OnUseSkill();
    void OnKnocked(float knockedTimes);
    void OnOut();
    void OnBlowToDead();
    void OnRespawn();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play(const engine::AudioClipPtr& clip, float volume, float pitch);
    engine::Routine ClashDelay();
};

}  // namespace gameplay
