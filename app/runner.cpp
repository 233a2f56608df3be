#include "app/runner.hpp"

#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <ctime>
#include <memory>

#include "app/automation/ai_screen_player.hpp"
#include "app/automation/script_player.hpp"
#include "app/automation/tap_target.hpp"
#include "app/quit_timer.hpp"
#include "engine/app/application.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/data_folder_lock.hpp"
#include "engine/io/prefs.hpp"
#include "engine/io/resources.hpp"
#include "engine/io/trace.hpp"
#include "engine/audio/sdl/create_audio_system.hpp"
#include "platform/local/local_services.hpp"
#include "engine/audio/builtin_sounds.hpp"
#include "engine/audio/sound_bank.hpp"
#include "game/scenes/game_setup.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/anim/tween.hpp"
#include "engine/camera/camera_rig_system.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/window/desktop_video.hpp"
#include "engine/window/window_system.hpp"
#include "engine/ui/input_field.hpp"

#include <SDL.h>
#include "game/setup/game_modules.hpp"
#include "game/hud/house_ad_presenter.hpp"
#include "game/debug/debug_actions.hpp"
#include "game/debug/game_debug.hpp"
#ifdef __EMSCRIPTEN__
#include "web/src/audio_on_first_touch.hpp"
#endif

#ifndef SB_SOURCE_ASSETS_DIR
#define SB_SOURCE_ASSETS_DIR ""
#endif
#ifndef SB_BUILD_ASSETS_DIR
#define SB_BUILD_ASSETS_DIR ""
#endif

namespace app {
namespace {
namespace fs = std::filesystem;

// Game seconds a worker takes to answer in a stepped run: about what a phone's services take.
constexpr double kWorkerReplyLatency = 0.25;

engine::LogLevel ParseLevel(const std::string& s) {
    if (s == "warning") return engine::LogLevel::Warning;
    if (s == "error") return engine::LogLevel::Error;
    return engine::LogLevel::Info;
}

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// The assets folder: as given, else beside the binary, else the installed share folder, else the
// source tree the binary was built from.
std::optional<fs::path> FindAssets(const fs::path& given) {
    std::error_code ec;
    if (!given.empty()) return fs::is_directory(given, ec) ? std::optional(given) : std::nullopt;
    fs::path exe = ExecutableDir();
    for (fs::path p : {exe / "assets", exe / ".." / "share" / "slingbrawl" / "assets", fs::path(SB_SOURCE_ASSETS_DIR)})
        if (!p.empty() && fs::is_directory(p, ec)) return fs::weakly_canonical(p, ec);
    return std::nullopt;
}

// Typing goes to the focused input field; the field switches the platform's text input on and off.
void ConnectTextInput(engine::WindowSystem& events) {
    using Key = engine::InputField::Key;
    engine::InputField::SetTextInputHandler([](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });
    SDL_StopTextInput();
    events.onText.Add([](std::string_view text) { engine::InputField::FeedTextToFocused(text); });
    events.onKey.Add([](int key) {
        switch (key) {
            case SDLK_BACKSPACE: engine::InputField::FeedKeyToFocused(Key::Backspace); break;
            case SDLK_DELETE: engine::InputField::FeedKeyToFocused(Key::Delete); break;
            case SDLK_LEFT: engine::InputField::FeedKeyToFocused(Key::Left); break;
            case SDLK_RIGHT: engine::InputField::FeedKeyToFocused(Key::Right); break;
            case SDLK_HOME: engine::InputField::FeedKeyToFocused(Key::Home); break;
            case SDLK_END: engine::InputField::FeedKeyToFocused(Key::End); break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: engine::InputField::FeedKeyToFocused(Key::Return); break;
            case SDLK_ESCAPE: engine::InputField::FeedKeyToFocused(Key::Escape); break;
            default: break;
        }
    });
}

// Set from a signal handler; read once a frame.
volatile std::sig_atomic_t g_terminateAsked = 0;
extern "C" void AskToTerminate(int) { g_terminateAsked = 1; }

// SIGTERM and SIGINT end the run like closing the window does, so the quit path (reminders,
// prefs, logs) runs, headless or not (SDL's own handlers are replaced while the game runs).
void CatchTerminate() {
    g_terminateAsked = 0;
    struct sigaction sa {};
    sa.sa_handler = AskToTerminate;
    sa.sa_flags = SA_RESTART;  // the worker threads' reads, writes and waits go on as if nothing happened
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

void ReleaseTerminate() {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

// Once a frame: buffered log and trace lines reach the disk within a second even when nothing new
// is written, and a stop asked for by a signal ends the run through the ordinary quit path.
class PeriodicFlush final : public engine::System {
public:
    explicit PeriodicFlush(engine::Application& app) : _app(app) {}
    void OnFrameEnd() override {
        engine::Log::FlushIfDue();
        engine::Trace::FlushIfDue();
        if (g_terminateAsked) {
            engine::Log::Info("asked to stop: quitting");
            g_terminateAsked = 0;
            _app.Quit(0);
        }
    }

private:
    engine::Application& _app;
};
}  // namespace

int Run(const Options& o) {
    engine::Log::SetMinLevel(ParseLevel(o.logLevel));

    fs::path dataDir = o.dataDir.empty() ? engine::DataFolder::Default() : o.dataDir;
    if (!engine::DataFolder::Set(dataDir)) {
        std::fprintf(stderr, "slingbrawl: cannot use the data folder %s (see the line above); "
                             "choose another with --data-dir DIR\n", dataDir.string().c_str());
        return 1;
    }
    engine::DataFolderLock::Refusal refusal;
    std::optional<engine::DataFolderLock> folderLock = engine::DataFolderLock::Acquire(engine::DataFolder::path(), refusal);
    if (!folderLock) {
        std::fprintf(stderr, "slingbrawl: %s; close it first, or give this one its own folder with --data-dir DIR\n",
                     refusal.why.c_str());
        return refusal.inUse ? kExitDataFolderInUse : 1;
    }
    // Only this process writes here now: what an interrupted write left behind can go.
    engine::RemoveStaleTempFiles(engine::DataFolder::path());
    auto assets = FindAssets(o.assetsDir);
    if (!assets) {
        if (!o.assetsDir.empty())
            std::fprintf(stderr, "slingbrawl: the assets folder %s does not exist\n", o.assetsDir.string().c_str());
        else
            std::fprintf(stderr, "slingbrawl: cannot find the game's assets folder; give it with --assets DIR\n");
        return 1;
    }
    std::vector<fs::path> roots{*assets};
    if (std::string(SB_BUILD_ASSETS_DIR).size()) roots.emplace_back(SB_BUILD_ASSETS_DIR);
    engine::Resources::SetRoots(roots);
    engine::Log::SetFile(engine::DataFolder::File("/slingbrawl.log"));
    if (!o.trace.empty() && !engine::Trace::Open(o.trace)) return 1;

    std::optional<ScriptPlayer> script;
    if (!o.script.empty()) {
        std::string error;
        script = ScriptPlayer::Load(o.script, error, &orvane::debug::CheckDebugAction);
        if (!script) {
            std::fprintf(stderr, "slingbrawl: %s\n", error.c_str());
            return 2;
        }
    }

    engine::Prefs::Use(std::shared_ptr<engine::PrefsBackend>(engine::PrefsStore::Open(engine::DataFolder::File("/prefs.sqlite"))));
    std::uint64_t seed = o.seed.value_or(static_cast<std::uint64_t>(std::time(nullptr)));
    engine::Random::InitState(seed);
    if (!o.now.empty()) engine::Clock::Set(*engine::DateTime::Parse(o.now));
    // The folders differ from machine to machine and run to run: the log file has them, the trace not.
    engine::Log::InfoLocal("slingbrawl starting: data {}, assets {}", engine::DataFolder::path().string(), assets->string());
    engine::Log::Info("slingbrawl: seed {}{}",
                      seed, o.headless ? ", headless" : "");

    engine::Application application({o.fast, 1.0f / 60.0f, 60});
    QuitTimer quit(application, o.quitAfter);
    application.AddSystem(quit);
    PeriodicFlush flush(application);
    application.AddSystem(flush);

    platform::LocalServicesConfig serviceConfig;
    serviceConfig.dataFolder = engine::DataFolder::path();
    serviceConfig.ads = o.ads;
    if (!o.analyticsFail.empty()) serviceConfig.analyticsFail = o.analyticsFail;
    if (!o.remoteConfig.empty()) serviceConfig.remoteConfigFile = o.remoteConfig;
    serviceConfig.offline = o.offline;
    serviceConfig.seed = seed;
    // A stepped run plays out the same from the same seed: the workers' answers come at set game times.
    if (o.fast) serviceConfig.replyLatency = kWorkerReplyLatency;
    std::vector<std::string> serviceErrors, serviceWarnings;
    auto services = platform::LocalServices::Create(serviceConfig, &serviceErrors, &serviceWarnings);
    for (auto& w : serviceWarnings) engine::Log::Warning("{}", w);
    if (!serviceErrors.empty()) {
        for (auto& e : serviceErrors) std::fprintf(stderr, "slingbrawl: %s\n", e.c_str());
        return 2;
    }
    services->Install();
    services->AddSystemsTo(application);

    application.AddSystem(engine::PhysicsWorld::Instance());
    engine::InputSystem input;
    engine::CameraRigSystem cameraRig;
    engine::RenderSystem render;
    engine::ScreenshotSchedule screenshots;
    for (auto& shot : o.screenshots) screenshots.Add(shot.at, shot.file);
    application.AddSystem(input);
    application.AddSystem(cameraRig);
    application.AddSystem(render);
    application.AddSystem(screenshots);
    engine::UISystem::Ensure();
    engine::TweenSystem::Ensure();
    orvane::debug::GameDebug::forceReadouts = o.debug;
    orvane::debug::GameDebug::Create();

    std::unique_ptr<engine::DesktopVideo> video;
    if (!o.headless) {
        engine::Window::Options windowOptions;
        windowOptions.width = o.width;
        windowOptions.height = o.height;
#ifdef __EMSCRIPTEN__
        windowOptions.gles = true;  // WebGL2 is GLES 3.0
#endif
        video = engine::DesktopVideo::Open(application, windowOptions);
        if (!video) engine::Log::Warning("no window could be opened; running without one (as --headless)");
    }
    if (video) ConnectTextInput(video->events());
    // A person sees the house ads drawn over the game, and so does the AI player, which closes them
    // by their button; other headless runs keep the presenter that watches them on its own.
    if (video || o.aiPlayer) services->adNetwork().SetPresenter(std::make_shared<gameplay::HouseAdPresenter>());
    if (!video) engine::Screen::SetSize(1080, 1920);

#ifdef __EMSCRIPTEN__
    // A page may make sound only after the player's first touch: silent until then.
    auto audio = engine::CreateAudioSystem({.headless = true});
    if (video) web::StartAudioOnFirstTouch(application, audio);
#else
    auto audio = engine::CreateAudioSystem({.headless = o.headless});
#endif
    application.AddSystem(*audio);
    engine::AudioSystem::Set(audio.get());
    if (script) {
        ScriptPlayer::Hooks hooks;
        hooks.locate = [](engine::GameObject& target) -> std::optional<engine::Vector2> {
            std::string why;
            auto at = LocateTap(target, why);
            if (!at) engine::Log::Error("cannot click '{}': {}", target.name(), why);
            return at;
        };
        hooks.screenshot = [](const std::filesystem::path& file) { return engine::SaveScreenshot(file); };
        hooks.debug = [](const std::string& action, const nlohmann::json& value, std::string& why) {
            return orvane::debug::RunDebugAction(action, value, why);
        };
        hooks.debugReady = &orvane::debug::DebugActionsReady;
        script->Attach(application, hooks);
    }

    std::optional<AiScreenPlayer> aiHands;
    if (o.aiPlayer) {
        aiHands.emplace(AiScreenPlayer::ParsePolicy(o.aiPolicy).value_or(AiScreenPlayer::Policy::Decline),
                        [](engine::GameObject& target) {
                            std::string why;
                            return LocateTap(target, why);
                        },
                        seed);
        aiHands->Attach(application);
    }

    auto sounds = std::make_shared<engine::SoundBank>();
    engine::AddBuiltinSounds(*sounds);
    sounds->Build();
    gameplay::InstallGameModules({o.aiPlayer, o.aiResponse});
    gameplay::RegisterGame(gameplay::DefaultGameSetup(sounds));
    engine::SceneManager::LoadScene(gameplay::kFirstSceneName);
    CatchTerminate();
    int code = application.Run();
    // A phone app is sent to the background before it is closed, and what the game does then (the
    // return reminder) it must do on every way out here too: window, --quit-after, a signal.
    application.SetPaused(true);
    ReleaseTerminate();
    if (script && !script->finished() && !script->failed() && code == 0)
        engine::Log::Warning("the run ended before the script did");

    engine::SceneManager::Reset();
    services->Flush();
    application.Shutdown();
    engine::InputField::SetTextInputHandler(nullptr);
    video.reset();
    engine::AudioSystem::Set(nullptr);
    engine::Prefs::Sync();
    engine::Trace::Close();
    engine::Log::Flush();
    engine::Log::SetFile({});
    return code;
}

}  // namespace app
