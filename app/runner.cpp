#include "app/runner.hpp"

#include <cstdio>

#include "engine/app/application.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace app {
namespace {
engine::LogLevel ParseLevel(const std::string& s) {
    if (s == "warning") return engine::LogLevel::Warning;
    if (s == "error") return engine::LogLevel::Error;
    return engine::LogLevel::Info;
}

// Ends the run after the asked-for stretch of game time.
class QuitTimer final : public engine::System {
public:
    QuitTimer(engine::Application& app, double after) : _app(app), _after(after) {}
    void OnFrameEnd() override {
        if (_after > 0 && engine::Time::time() >= _after) _app.Quit(0);
    }

private:
    engine::Application& _app;
    double _after;
};
}  // namespace

int Run(const Options& o) {
    engine::Log::SetMinLevel(ParseLevel(o.logLevel));
    engine::Random::InitState(o.seed.value_or(static_cast<std::uint64_t>(std::time(nullptr))));
    if (!o.now.empty()) engine::Clock::Set(*engine::DateTime::Parse(o.now));

    engine::Application application({o.fast, 1.0f / 60.0f, 60});
    QuitTimer quit(application, o.quitAfter);
    application.AddSystem(quit);

    engine::SceneManager::Register("Empty", -1, [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Empty");
    int code = application.Run();
    engine::SceneManager::Reset();
    engine::Log::Flush();
    return code;
}

}  // namespace app
