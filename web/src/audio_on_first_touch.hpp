#pragma once
// Browsers let a page make sound only once the player has touched it. Until then the game plays
// into the null backend; the first touch (or click) opens the device through SDL_mixer, carries the
// mixer's volumes over and makes it the audio system. Sounds started before that touch stay silent.
#include <memory>

#include "engine/audio/audio_system.hpp"

namespace engine {
class Application;
}

namespace web {

// `audio` is the system in use (the null one); it is replaced in place and must outlive the run.
void StartAudioOnFirstTouch(engine::Application& app, std::unique_ptr<engine::AudioSystem>& audio);

}  // namespace web
