#include "engine/audio/sdl/create_audio_system.hpp"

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
    Log::Warning("[audio] no audio device ({}); the game goes on without sound", error);
    return std::make_unique<NullAudioSystem>(false);
}

}  // namespace engine
