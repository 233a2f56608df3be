/*
 * Turns component calls into voices of the current AudioSystem and holds only their ids: one for
 * the main clip and a list for one-shots. The ids count only while _systemSerial matches the
 * system in use, so Play and PlayOneShot drop old ids and adopt the new serial before they start
 * anything. User pause and time freeze are kept as separate flags and joined in ApplyPaused.
 * Update drops ended one-shots and follows the time scale, and switching the object off stops
 * everything.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace engine {

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again leaves a playing voice undisturbed.
    if (clip == _clip) return;
    if (AudioSystem* s = LiveSystem()) s->Stop(_voice);
    _voice = 0;
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, AudioSystem::kMinPitch, AudioSystem::kMaxPitch);
    if (AudioSystem* s = LiveSystem()) s->SetPitch(_voice, EffectivePitch());
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (AudioSystem* s = LiveSystem()) s->SetLoop(_voice, loop);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    ApplyVolume();
}

void AudioSource::SetFollowTimeScale(bool follow) {
    _followTimeScale = follow;
    _lastTimeScale = Time::timeScale();
    // One-shots keep the pitch they started with; only a freeze reaches them.
    if (AudioSystem* s = LiveSystem()) s->SetPitch(_voice, EffectivePitch());
    ApplyPaused();
}

void AudioSource::SetOutputAudioMixerGroup(std::string group) { _group = std::move(group); }

bool AudioSource::CanPlay() {
    if (alive() && !destroyRequested() && isActiveAndEnabled()) return true;
    // A common slip (a sound from an object that was just switched off); say it once per source.
    if (!_warnedDisabled) Log::Warning("[audio] cannot play a disabled audio source on '{}'", name());
    _warnedDisabled = true;
    return false;
}

AudioSystem* AudioSource::LiveSystem() const {
    AudioSystem& s = AudioSystem::Get();
    // Serials start at 1 and _systemSerial at 0, so a source that has never played gets null here
    // and its setters only store their values.
    return s.serial() == _systemSerial ? &s : nullptr;
}

float AudioSource::EffectivePitch() const {
    if (!_followTimeScale) return _pitch;
    // The floor keeps the rate above zero: with pitch 1, a scale of 0.5 gives 0.5 and a scale of 0
    // gives 0.05. The silence at 0 comes from ApplyPaused, not from the rate.
    return _pitch * std::max(Time::timeScale(), AudioSystem::kMinPitch);
}

bool AudioSource::TimeFrozen() const { return _followTimeScale && Time::timeScale() <= 0.0f; }

void AudioSource::Play() {
    if (!CanPlay()) return;
    AudioSystem& s = AudioSystem::Get();
    if (s.serial() != _systemSerial) {
        // Voices of a system that is no longer in use are gone with it.
        _voice = 0;
        _oneShots.clear();
        _systemSerial = s.serial();
    }
    s.Stop(_voice);
    _voice = 0;
    _userPaused = false;
    if (!_clip) return;
    _voice = s.Play({_clip, _mute ? 0.0f : _volume, EffectivePitch(), _loop, _group});
    // The new voice starts unpaused, so a source that follows a frozen time scale has to be paused
    // right after the start.
    ApplyPaused();
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip || !CanPlay()) return;
    AudioSystem& s = AudioSystem::Get();
    if (s.serial() != _systemSerial) {
        _voice = 0;
        _oneShots.clear();
        _systemSerial = s.serial();
    }
    ForgetEndedOneShots();
    if (std::isnan(volumeScale) || volumeScale < 0) volumeScale = 0;
    const VoiceId v = s.Play({clip, _mute ? 0.0f : _volume * volumeScale, EffectivePitch(), false, _group});
    if (v == 0) return;
    // The scale is stored with the id so that ApplyVolume can work the volume out again: a scale
    // of 0.5 at source volume 0.8 gives 0.4, and 0.2 once the source drops to 0.4.
    _oneShots.push_back({v, volumeScale});
    if (_userPaused || _timePaused) s.SetPaused(v, true);
}

void AudioSource::Pause() {
    _userPaused = true;
    ApplyPaused();
}

void AudioSource::UnPause() {
    _userPaused = false;
    ApplyPaused();
}

void AudioSource::Stop() {
    if (AudioSystem* s = LiveSystem()) {
        s->Stop(_voice);
        for (const auto& o : _oneShots) s->Stop(o.voice);
    }
    _voice = 0;
    _oneShots.clear();
    _userPaused = false;
}

bool AudioSource::isPlaying() const {
    AudioSystem* s = LiveSystem();
    return s && s->IsPlaying(_voice);
}

void AudioSource::OnEnable() {
    _lastTimeScale = Time::timeScale();
    if (playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Update() {
    ForgetEndedOneShots();
    if (!_followTimeScale) return;
    const float scale = Time::timeScale();
    // An unchanged scale needs no calls to the system, so most of the work happens only on the
    // frame where time speeds up, slows or freezes.
    if (scale == _lastTimeScale) return;
    _lastTimeScale = scale;
    if (AudioSystem* s = LiveSystem()) s->SetPitch(_voice, EffectivePitch());
    ApplyPaused();
}

void AudioSource::ApplyVolume() {
    AudioSystem* s = LiveSystem();
    if (!s) return;
    s->SetVolume(_voice, _mute ? 0.0f : _volume);
    for (const auto& o : _oneShots) s->SetVolume(o.voice, _mute ? 0.0f : _volume * o.volumeScale);
}

void AudioSource::ApplyPaused() {
    _timePaused = TimeFrozen();
    AudioSystem* s = LiveSystem();
    if (!s) return;
    // Either reason is enough to hold the voices, so UnPause during a time freeze stays silent
    // until time runs again.
    const bool paused = _userPaused || _timePaused;
    s->SetPaused(_voice, paused);
    for (const auto& o : _oneShots) s->SetPaused(o.voice, paused);
}

void AudioSource::ForgetEndedOneShots() {
    AudioSystem* s = LiveSystem();
    if (!s) {
        _oneShots.clear();
        return;
    }
    std::erase_if(_oneShots, [s](const OneShot& o) { return !s->IsAlive(o.voice); });
}

}  // namespace engine
