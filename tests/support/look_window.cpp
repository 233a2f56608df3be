/*
 * Opens a hidden window without vsync, then puts the optional system and the renderer on the
 * application in drawing order.
 */
#include "tests/support/look_window.hpp"

#include <cstdlib>

#include "engine/window/desktop_video.hpp"

namespace test_support {

LookWindow::LookWindow() = default;
LookWindow::~LookWindow() { Close(); }

std::string LookWindow::Open(engine::Application& app, int width, int height, engine::System* before) {
    if (!std::getenv("DISPLAY")) return "no display: run under xvfb-run";
    engine::Window::Options o;
    o.hidden = true;
    o.width = width;
    o.height = height;
    o.vsync = false;
    _video = engine::DesktopVideo::Open(app, o);
    if (!_video) return "no GL 3.3 context";
    _app = &app;
    _before = before;
    if (_before) app.AddSystem(*_before);
    app.AddSystem(_render);
    return {};
}

void LookWindow::Close() {
    // `_app` is set only once the window is open, so closing after a failed Open, or a second time
    // from the destructor, removes no systems.
    if (_app) {
        _app->RemoveSystem(_render);
        if (_before) _app->RemoveSystem(*_before);
    }
    _app = nullptr;
    _before = nullptr;
    _video.reset();
}

}  // namespace test_support
