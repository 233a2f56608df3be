#pragma once
#include "engine/app/application.hpp"
#include "engine/app/system.hpp"
#include "engine/core/time.hpp"

namespace app {

// Ends the run after the asked-for stretch of running time (--quit-after): unscaled, so a run that
// a popup paused (time scale 0) still ends.
class QuitTimer final : public engine::System {
public:
    QuitTimer(engine::Application& app, double after) : _app(app), _after(after) {}
    void OnFrameEnd() override {
        if (_after > 0 && engine::Time::unscaledTime() >= _after) _app.Quit(0);
    }

private:
    engine::Application& _app;
    double _after;
};

}  // namespace app
