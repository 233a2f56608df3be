/*
 * Holds the live voices and turns requests into hook calls on a backend. Play drops ended voices,
 * clamps the request, works out the gain and records the voice only if the backend starts it;
 * later calls look it up by id and do nothing once it is gone. Mixer changes reach the voices
 * through ApplyGains. A global pointer, not owned, selects the system Get returns, with the
 * built-in silent one as fallback.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/null/null_audio_system.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {
AudioSystem* g_current = nullptr;
// Starts at 1, which leaves 0 free for a source that has no system yet.
std::atomic<std::uint64_t> g_nextSerial{1};

// Never destroyed: sources may still stop their voices while statics are torn down at exit.
NullAudioSystem& Builtin() {
    static auto* builtin = new NullAudioSystem(/*record=*/false);
    return *builtin;
}

float SanePitch(float pitch) {
    if (std::isnan(pitch)) return 1.0f;
    return std::clamp(pitch, AudioSystem::kMinPitch, AudioSystem::kMaxPitch);
}
float SaneVolume(float volume) {
    if (std::isnan(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}
}  // namespace

AudioSystem::AudioSystem() : _serial(g_nextSerial.fetch_add(1)) {
    // One-shots come and go all battle long; a reserved list keeps a steady frame off the heap.
    _voices.reserve(64);
    _mixer.onChanged.Add([this] { ApplyGains(); });
}

AudioSystem::~AudioSystem() {
    // Only the installed system clears the pointer, so destroying another instance does not
    // uninstall the current one.
    if (g_current == this) g_current = nullptr;
}

AudioSystem& AudioSystem::Get() { return g_current ? *g_current : Builtin(); }
void AudioSystem::Set(AudioSystem* system) { g_current = system; }

VoiceId AudioSystem::Play(const PlayRequest& request) {
    // Ended voices go first, so StopVoice has run for them before the backend is asked to start a
    // new one.
    Update();
    if (!request.clip || request.clip->frames() == 0) return 0;
    Voice v;
    v.id = _nextId++;
    v.clip = request.clip;
    v.volume = SaneVolume(request.volume);
    v.pitch = SanePitch(request.pitch);
    v.loop = request.loop;
    v.group = _mixer.FindGroup(request.group);
    if (v.group < 0) {
        if (!_warnedGroup) Log::Warning("[audio] no mixer group '{}'; playing through Master", request.group);
        _warnedGroup = true;
        v.group = 0;
    }
    // Must be set before StartVoice, which is handed this voice with its gain. A volume of 0.8 in
    // a group with gain 0.5 gives 0.4.
    v.gain = v.volume * _mixer.Gain(v.group);
    if (!StartVoice(v)) return 0;
    _voices.push_back(std::move(v));
    return _voices.back().id;
}

void AudioSystem::Stop(VoiceId voice) {
    for (std::size_t i = 0; i < _voices.size(); ++i)
        if (_voices[i].id == voice) {
            StopVoice(_voices[i]);
            RemoveAt(i);
            return;
        }
}

void AudioSystem::StopAll() {
    for (const auto& v : _voices) StopVoice(v);
    _voices.clear();
}

void AudioSystem::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice); v && v->paused != paused) {
        v->paused = paused;
        PauseVoice(*v, paused);
    }
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) {
        v->volume = SaneVolume(volume);
        v->gain = v->volume * _mixer.Gain(v->group);
        RetuneVoice(*v);
    }
}

void AudioSystem::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) {
        const float p = SanePitch(pitch);
        if (p == v->pitch) return;
        v->pitch = p;
        RetuneVoice(*v);
    }
}

void AudioSystem::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice); v && v->loop != loop) {
        v->loop = loop;
        RetuneVoice(*v);
    }
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && !v->paused && !VoiceEnded(*v);
}

bool AudioSystem::IsAlive(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && !VoiceEnded(*v);
}

float AudioSystem::EffectiveVolume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->gain : 0.0f;
}

void AudioSystem::Update() {
    // The index stays put after a removal, because RemoveAt moves the last voice into the freed
    // slot and that one has not been checked yet.
    for (std::size_t i = 0; i < _voices.size();) {
        if (VoiceEnded(_voices[i])) {
            StopVoice(_voices[i]);
            RemoveAt(i);
        } else {
            ++i;
        }
    }
}

// Swapping with the last voice avoids shifting the rest, at the price of order: nothing may rely
// on the voices' sequence or keep a pointer from Find across a removal.
void AudioSystem::RemoveAt(std::size_t index) {
    if (index + 1 != _voices.size()) std::swap(_voices[index], _voices.back());
    _voices.pop_back();
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    if (id == 0) return nullptr;
    for (const auto& v : _voices)
        if (v.id == id) return &v;
    return nullptr;
}
AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
    // The cast is sound because this overload runs only on a non-const object, so the voice found
    // is not const either.
    return const_cast<Voice*>(static_cast<const AudioSystem*>(this)->Find(id));
}

void AudioSystem::ApplyGains() {
    for (auto& v : _voices) {
        const float gain = v.volume * _mixer.Gain(v.group);
        // Voices the change does not touch are skipped: a new Music volume leaves those in SFX
        // alone.
        if (gain == v.gain) continue;
        v.gain = gain;
        RetuneVoice(v);
    }
}

}  // namespace engine
