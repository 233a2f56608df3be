#pragma once
// Picks the audio backend: the device through SDL_mixer, or the null backend when the run is
// headless or no device opens (one warning line says why; the game goes on without sound).
#include <memory>

#include "engine/audio/audio_system.hpp"

namespace engine {

struct AudioOptions {
    bool headless = false;  // --headless: never touch the device
    int frequency = 44100;  // asked of the device; it may choose 48000, the backend follows
};

std::unique_ptr<AudioSystem> CreateAudioSystem(const AudioOptions& options = {});

}  // namespace engine
