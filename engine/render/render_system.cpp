/*
 * Draws one frame on the current renderer. Base cameras go in depth order, each built and drawn
 * before the active overlays of its stack. One collector and one view are reused for them all.
 */
#include "engine/render/render_system.hpp"

#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

void RenderSystem::OnRender() { RenderFrame(); }

void RenderSystem::RenderFrame() {
    Renderer& r = Renderer::Get();
    r.BeginFrame(Screen::width(), Screen::height());
    _cameras.clear();
    for (Camera* c : Camera::allCameras())
        if (c->renderType == CameraRenderType::Base) _cameras.push_back(c);
    // Insertion sort: a handful of cameras, equal depths keep their order, no temporary buffer.
    for (std::size_t i = 1; i < _cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && _cameras[j]->depth < _cameras[j - 1]->depth; --j) std::swap(_cameras[j], _cameras[j - 1]);
    for (Camera* c : _cameras) {
        // The next Build reuses _view, so DrawView has to come first; after the frame lastView()
        // is the last one built, possibly an overlay's.
        _collector.Build(*c, false, _view);
        r.DrawView(_view);
        for (const Ref<Camera>& overlay : c->stack) {
            Camera* o = overlay.get();
            if (!o || !o->isActiveAndEnabled()) continue;
            _collector.Build(*o, true, _view);
            r.DrawView(_view);
        }
    }
    r.EndFrame();
}

}  // namespace engine
