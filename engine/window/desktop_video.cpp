/*
 * Brings up the window, the renderer and the event system in the order they depend on each other,
 * and takes them out again on destruction. If the window or renderer cannot be made, Open returns
 * null before it touches the installed renderer or the application.
 */
#include "engine/window/desktop_video.hpp"

#include "engine/app/application.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/window/window_system.hpp"

namespace engine {

std::unique_ptr<DesktopVideo> DesktopVideo::Open(Application& app, const Window::Options& options, int msaa) {
    std::unique_ptr<DesktopVideo> v(new DesktopVideo);
    v->_window = Window::Open(options);
    if (!v->_window) return nullptr;
    Window* w = v->_window.get();
    GlRenderer::Options ro;
    ro.msaa = msaa;
    ro.gles = w->gles();
    ro.present = [w] { w->Swap(); };
    v->_renderer = GlRenderer::Create(ro);
    if (!v->_renderer) return nullptr;
    Renderer::Set(v->_renderer.get());
    v->_events = std::make_unique<WindowSystem>(*w);
    v->_app = &app;
    app.AddSystem(*v->_events);
    return v;
}

DesktopVideo::~DesktopVideo() {
    // _app is set late in Open, so a half-built object skips this.
    if (_app && _events) _app->RemoveSystem(*_events);
    // A renderer installed since then stays in place.
    if (_renderer && &Renderer::Get() == _renderer.get()) Renderer::Set(nullptr);
    // Textures and meshes still alive re-upload to whatever renderer comes next; the GL objects
    // go with the context.
    _renderer.reset();
    // Closed after the renderer, whose present callback holds a raw pointer to this window.
    _window.reset();
}

}  // namespace engine
