#include "engine/audio/sdl/create_audio_system.hpp"

#include <SDL.h>

#include <string>

#include "engine/audio/null/null_audio_system.hpp"
#include "engine/audio/sdl/sdl_audio_system.hpp"
#include "engine/core/log.hpp"

namespace engine {

std::unique_ptr<AudioSystem> CreateAudioSystem(const AudioOptions& options) {
    if (options.headless) {
        Log::Info("[audio] headless: null audio backend");
        return std::make_unique<NullAudioSystem>(false);
    }
    std::string error;
    if (auto sdl = SdlAudioSystem::Open(error, options.frequency)) {
        Log::Info("[audio] SDL_mixer: {} Hz stereo", sdl->outputRate());
        return sdl;
    }
    // SDL's silent driver keeps the whole sound path running (mixing, timing) with no device.
    Log::Warning("[audio] no audio device ({}); using SDL's dummy driver, the game goes on without sound", error);
    std::string again;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    auto dummy = SdlAudioSystem::Open(again, options.frequency);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // the next device opened asks the system again
    if (dummy) return dummy;
    Log::Info("[audio] SDL's dummy driver did not open either ({}); no sound at all", again);
    return std::make_unique<NullAudioSystem>(false);
}

}  // namespace engine
