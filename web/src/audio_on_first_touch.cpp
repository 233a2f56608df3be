/*
 * Watches for the first pointer press at the end of a frame, then swaps the silent audio system
 * for an SDL one at the start of the next. The press only posts the switch; the switch opens the
 * device, copies volumes, and re-registers with the application.
 */
#include "web/src/audio_on_first_touch.hpp"

#include <string>

#include "engine/app/application.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/sdl/sdl_audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/main_thread.hpp"
#include "engine/input/input.hpp"

namespace web {
namespace {

class AudioStarter final : public engine::System {
public:
    AudioStarter(engine::Application& app, std::unique_ptr<engine::AudioSystem>& audio) : _app(app), _audio(audio) {}

    void OnFrameEnd() override {
        if (_asked || !engine::Input::GetPointerDown()) return;
        // Set before the outcome is known, so a device that fails to open is not tried again on
        // later touches.
        _asked = true;
        // Systems must not come and go while the frame walks them: the switch waits for the start
        // of the next frame.
        engine::MainThread::Post([this] { Switch(); });
    }

private:
    void Switch() {
        std::string error;
        auto device = engine::SdlAudioSystem::Open(error);
        if (!device) {
            engine::Log::Warning("[audio] no audio device ({}); the game goes on without sound", error);
            return;
        }
        // Reads the old mixer, so it has to run before `_audio` is replaced.
        for (std::string_view group : {engine::AudioMixer::kMaster, engine::AudioMixer::kMusic, engine::AudioMixer::kSFX})
            device->mixer().SetGroupVolume(group, _audio->mixer().groupVolume(group));
        engine::Log::Info("[audio] SDL_mixer: {} Hz stereo, started by the first touch", device->outputRate());
        _app.RemoveSystem(*_audio);
        _audio->StopAll();
        engine::AudioSystem::Set(device.get());
        _app.AddSystem(*device);
        // Comes last because the assignment destroys the old system, which by now is neither
        // registered nor current. The raw pointers handed out above stay valid, as only ownership
        // moves.
        _audio = std::move(device);
    }

    engine::Application& _app;
    std::unique_ptr<engine::AudioSystem>& _audio;
    bool _asked = false;
};

}  // namespace

void StartAudioOnFirstTouch(engine::Application& app, std::unique_ptr<engine::AudioSystem>& audio) {
    static AudioStarter* starter = nullptr;  // one per page, alive as long as the page
    if (!starter) starter = new AudioStarter(app, audio);
    app.AddSystem(*starter);
}

}  // namespace web
