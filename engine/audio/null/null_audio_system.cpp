/*
 * Simulates playback by giving each started voice a clock that counts how many seconds of its clip
 * have gone by. Clocks have no tick of their own: they are brought up to date when a voice is
 * paused, retuned or asked whether it has ended. Play records are kept apart from the clocks, so
 * clearing them leaves running voices alone.
 */
#include "engine/audio/null/null_audio_system.hpp"

#include <algorithm>

#include "engine/core/time.hpp"

namespace engine {

const std::string& PlayRecord::clipName() const {
    static const std::string none;
    return clip ? clip->name() : none;
}

NullAudioSystem::NullAudioSystem(bool record) : _record(record) {
    if (_record) _plays.reserve(kMaxRecords);
    _clocks.reserve(64);
}

NullAudioSystem::~NullAudioSystem() { StopAll(); }

void NullAudioSystem::ClearPlays() {
    _plays.clear();
    _playCount = 0;
}

bool NullAudioSystem::StartVoice(const Voice& v) {
    ++_playCount;
    if (_record) {
        // At 1024 records the oldest 512 go at once, so the shift is paid once per 512 plays, not
        // on each one.
        if (_plays.size() >= kMaxRecords) _plays.erase(_plays.begin(), _plays.begin() + kMaxRecords / 2);
        _plays.push_back({v.clip, mixer().groupName(v.group), v.volume, v.pitch, v.gain, v.loop});
    }
    _clocks.push_back({v.id, 0.0, Time::realtimeSinceStartup(), static_cast<double>(v.clip->length()), v.pitch,
                       v.paused, v.loop});
    return true;
}

void NullAudioSystem::StopVoice(const Voice& v) {
    std::erase_if(_clocks, [&](const Clock& c) { return c.id == v.id; });
}

void NullAudioSystem::PauseVoice(const Voice& v, bool paused) {
    if (Clock* c = FindClock(v.id)) {
        // Settles the elapsed time under the old state first; otherwise pausing would lose it and
        // resuming would count the pause as played.
        Advance(*c, Time::realtimeSinceStartup());
        c->paused = paused;
    }
}

void NullAudioSystem::RetuneVoice(const Voice& v) {
    if (Clock* c = FindClock(v.id)) {
        Advance(*c, Time::realtimeSinceStartup());  // time so far counts at the old pitch
        c->pitch = v.pitch;
        c->loop = v.loop;
    }
}

bool NullAudioSystem::VoiceEnded(const Voice& v) const {
    auto it = std::find_if(_clocks.begin(), _clocks.end(), [&](const Clock& c) { return c.id == v.id; });
    if (it == _clocks.end()) return true;
    Advance(*it, Time::realtimeSinceStartup());
    // The tolerance forgives rounding in the summed position.
    return !it->loop && it->position >= it->length - 1e-6;
}

NullAudioSystem::Clock* NullAudioSystem::FindClock(VoiceId id) {
    for (auto& c : _clocks)
        if (c.id == id) return &c;
    return nullptr;
}

// From 10 s to 12 s at pitch 1.5 the position gains 3 s. lastTime moves even while paused, so
// paused time is never added later.
void NullAudioSystem::Advance(Clock& c, double now) {
    if (!c.paused && now > c.lastTime) c.position += (now - c.lastTime) * c.pitch;
    c.lastTime = now;
}

}  // namespace engine
