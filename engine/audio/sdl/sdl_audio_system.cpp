/*
 * Plays voices through SDL_mixer while doing the pitch, gain and looping itself. Each voice takes
 * a mixer channel that loops a silent chunk, and the Render effect on that channel overwrites the
 * silence with the clip's samples. After mixing, PostMix runs the limiter over the sum. The game
 * thread passes gain, step and loop to the audio thread through atomics, and the audio thread
 * reports a clip's end through another; the clip itself changes only while its channel is halted.
 */
#include "engine/audio/sdl/sdl_audio_system.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/log.hpp"

namespace engine {
namespace {
bool g_open = false;  // SDL_mixer has one device; a second system would share and then close it
constexpr int kBlockFrames = 256;

// ALSA's library prints its own error lines straight to stderr while SDL probes the devices of a
// machine without sound; the reason that matters reaches our log through SDL_GetError.
class QuietStderr {
public:
    QuietStderr() {
        // Flushing first sends text already buffered to the real stderr before descriptor 2 is
        // switched.
        std::fflush(stderr);
        _saved = ::dup(2);
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (_saved >= 0 && devnull >= 0) ::dup2(devnull, 2);
        if (devnull >= 0) ::close(devnull);
    }
    ~QuietStderr() {
        // Still redirected here, so whatever was buffered meanwhile goes to /dev/null before the
        // old descriptor returns.
        std::fflush(stderr);
        if (_saved >= 0) {
            ::dup2(_saved, 2);
            ::close(_saved);
        }
    }
    // A copy would restore and close the same saved descriptor twice.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved = -1;
};
}  // namespace

// On failure returns null with the reason in `error`, after undoing the steps that had succeeded,
// so a later call can try again.
std::unique_ptr<SdlAudioSystem> SdlAudioSystem::Open(std::string& error, int frequency) {
    if (g_open) {
        error = "the audio device is already open";
        return nullptr;
    }
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // 16-bit stereo is what the effect writes, so only the rate may differ from what we ask;
    // the cursor resamples to whatever rate the device picks.
    if (Mix_OpenAudioDevice(frequency, AUDIO_S16SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        // Copied before the subsystem shuts down, which could change SDL's error text.
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || channels != 2 || rate <= 0) {
        error = "the device did not accept 16-bit stereo";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    g_open = true;
    return std::unique_ptr<SdlAudioSystem>(new SdlAudioSystem(rate));
}

SdlAudioSystem::SdlAudioSystem(int rate) : _rate(rate), _limiter(rate) {
    // Each Channel is allocated on its own because the effect keeps its raw address, which must
    // not move.
    for (int i = 0; i < kChannels; ++i) _channels.push_back(std::make_unique<Channel>());
    _silenceData.assign(4096 * 4, 0);  // 4096 stereo 16-bit frames
    // QuickLoad does not copy: the chunk points into _silenceData, which has to stay unchanged for
    // as long as the chunk is in use.
    _silence = Mix_QuickLoad_RAW(_silenceData.data(), static_cast<Uint32>(_silenceData.size()));
    Mix_SetPostMix(&SdlAudioSystem::PostMix, this);
}

void SdlAudioSystem::PostMix(void* self, unsigned char* stream, int bytes) {
    // A stereo 16-bit frame is 4 bytes.
    static_cast<SdlAudioSystem*>(self)->_limiter.Process(reinterpret_cast<std::int16_t*>(stream),
                                                          static_cast<std::size_t>(bytes) / 4);
}

SdlAudioSystem::~SdlAudioSystem() {
    // Detached first, so the audio thread can no longer reach the limiter. Voices stop next, and
    // the silent chunk is freed only once no channel plays it.
    Mix_SetPostMix(nullptr, nullptr);
    StopAll();
    Mix_HaltChannel(-1);
    if (_silence) Mix_FreeChunk(_silence);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

// Runs on the audio thread for one channel. After a clip ends the channel goes on playing silence
// until StopVoice releases it, so it is not reused while its voice still owns it.
void SdlAudioSystem::Render(int /*channel*/, void* stream, int bytes, void* channelState) {
    auto* ch = static_cast<Channel*>(channelState);
    auto* out = static_cast<Sint16*>(stream);
    const int frames = bytes / 4;
    if (!ch->clip) {
        std::fill(out, out + frames * 2, Sint16{0});
        return;
    }
    ch->cursor.loop = ch->loop.load(std::memory_order_relaxed);
    const double step = ch->step.load(std::memory_order_relaxed);
    // The gain glides across the block, so a mute or a fade does not click.
    const float g0 = ch->appliedGain;
    const float g1 = ch->gain.load(std::memory_order_relaxed);
    float buf[kBlockFrames];
    for (int done = 0; done < frames;) {
        const int n = std::min(kBlockFrames, frames - done);
        ch->cursor.Render(*ch->clip, step, buf, static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            // The glide spans the whole callback, not each 256-frame piece: going from 1 to 0 over
            // 1024 frames, frame 512 gets 0.5. The next callback starts from the target.
            const float g = g0 + (g1 - g0) * static_cast<float>(done + i) / static_cast<float>(frames);
            // The clamp keeps a gain above unity from overflowing the 16-bit cast. A full-scale
            // sample at gain 1 comes out as 16383, half of full scale.
            const float s = std::clamp(buf[i] * g * MasterLimiter::kVoiceHeadroom, -1.0f, 1.0f) * 32767.0f;
            const auto v = static_cast<Sint16>(s);
            out[2 * (done + i)] = v;
            out[2 * (done + i) + 1] = v;
        }
        done += n;
    }
    ch->appliedGain = g1;
    // Pairs with the acquire load in VoiceEnded.
    if (ch->cursor.finished) ch->finished.store(true, std::memory_order_release);
}

bool SdlAudioSystem::StartVoice(const Voice& v) {
    int c = -1;
    for (int i = 0; i < kChannels; ++i)
        if (_channels[static_cast<std::size_t>(i)]->voice == 0 && !Mix_Playing(i)) {
            c = i;
            break;
        }
    if (c < 0) {
        if (!_warnedBusy) Log::Warning("[audio] all {} channels busy; '{}' not played", kChannels, v.clip->name());
        _warnedBusy = true;
        return false;
    }
    Channel& ch = *_channels[static_cast<std::size_t>(c)];
    // The channel is halted, so the audio thread does not look at it until Mix_PlayChannel, whose
    // lock publishes these writes.
    ch.clip = v.clip.get();
    // The audio thread reads through the raw pointer; this reference keeps the clip alive until
    // Release.
    ch.hold = v.clip;
    ch.cursor = PlaybackCursor{};
    ch.cursor.loop = v.loop;
    // Starting at the target gain avoids a glide from whatever the channel's previous voice left
    // behind.
    ch.appliedGain = v.gain;
    ch.gain.store(v.gain);
    // A 44100 Hz clip at pitch 1 on a 48000 Hz device steps 0.91875 clip frames per output frame.
    ch.step.store(static_cast<float>(PlaybackCursor::Step(*v.clip, v.pitch, _rate)));
    ch.loop.store(v.loop);
    ch.finished.store(false);
    ch.voice = v.id;
    // The effect goes on before playback, so the first block already carries the clip. The -1
    // repeats the silence without end, leaving the cursor to decide when the clip is over.
    if (Mix_RegisterEffect(c, &SdlAudioSystem::Render, nullptr, &ch) == 0 || Mix_PlayChannel(c, _silence, -1) < 0) {
        Log::Warning("[audio] could not start '{}': {}", v.clip->name(), Mix_GetError());
        // Halting a playing channel removes its effects, but this one never started, so they are
        // taken off by hand.
        Mix_UnregisterAllEffects(c);
        Release(c);
        return false;
    }
    if (v.paused) Mix_Pause(c);
    return true;
}

void SdlAudioSystem::StopVoice(const Voice& v) {
    const int c = ChannelOf(v.id);
    if (c < 0) return;
    Mix_HaltChannel(c);  // takes the audio lock: once it returns the effect is not running
    Release(c);
}

// A paused channel does not run its effect, so the cursor holds its place and resuming continues
// from there.
void SdlAudioSystem::PauseVoice(const Voice& v, bool paused) {
    const int c = ChannelOf(v.id);
    if (c < 0) return;
    if (paused)
        Mix_Pause(c);
    else
        Mix_Resume(c);
}

// Takes no lock: Render picks the values up at its next block, and none depends on another, so
// relaxed order is enough.
void SdlAudioSystem::RetuneVoice(const Voice& v) {
    const int c = ChannelOf(v.id);
    if (c < 0) return;
    Channel& ch = *_channels[static_cast<std::size_t>(c)];
    ch.gain.store(v.gain, std::memory_order_relaxed);
    ch.step.store(static_cast<float>(PlaybackCursor::Step(*v.clip, v.pitch, _rate)), std::memory_order_relaxed);
    ch.loop.store(v.loop, std::memory_order_relaxed);
}

bool SdlAudioSystem::VoiceEnded(const Voice& v) const {
    const int c = ChannelOf(v.id);
    return c < 0 || _channels[static_cast<std::size_t>(c)]->finished.load(std::memory_order_acquire);
}

// Zero marks a free channel, so a voice's id must not be 0.
int SdlAudioSystem::ChannelOf(VoiceId voice) const {
    for (int i = 0; i < kChannels; ++i)
        if (_channels[static_cast<std::size_t>(i)]->voice == voice) return i;
    return -1;
}

// Call only with the channel halted, since Render uses the clip this lets go.
void SdlAudioSystem::Release(int c) {
    Channel& ch = *_channels[static_cast<std::size_t>(c)];
    ch.voice = 0;
    ch.clip = nullptr;
    ch.hold.reset();
}

}  // namespace engine
