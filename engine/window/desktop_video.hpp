#pragma once
// DesktopVideo: what a windowed run adds to the frame loop, in one piece: the window, the GL
// renderer (installed as Renderer::Get()) and the event pump. Destroying it puts the null
// renderer back and closes the window. Headless runs simply never make one.
//
//   auto video = engine::DesktopVideo::Open(app, {});
//   if (!video) { /* no display: go on headless */ }
#include <memory>

#include "engine/window/window.hpp"

namespace engine {

class Application;
class GlRenderer;
class WindowSystem;

class DesktopVideo {
public:
    static std::unique_ptr<DesktopVideo> Open(Application& app, const Window::Options& options, int msaa = 4);
    ~DesktopVideo();

    Window& window() { return *_window; }
    GlRenderer& renderer() { return *_renderer; }
    WindowSystem& events() { return *_events; }

private:
    DesktopVideo() = default;
    Application* _app = nullptr;
    std::unique_ptr<Window> _window;
    std::unique_ptr<GlRenderer> _renderer;
    std::unique_ptr<WindowSystem> _events;
};

}  // namespace engine
