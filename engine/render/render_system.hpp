#pragma once
// RenderSystem: draws the frame through Renderer::Get() once the frame's logic is done. Base
// cameras draw in ascending depth, each followed by its overlay stack; then the UI lists
// submitted this frame; then the backend presents. UI toolkits submit their lists before this
// system's OnRender (in OnLateFrame, or in OnRender with a lower order).
#include "engine/app/system.hpp"
#include "engine/render/detail/draw_collector.hpp"
#include "engine/render/render_types.hpp"

namespace engine {

class RenderSystem final : public System {
public:
    static constexpr int kOrder = 1000;
    int order() const override { return kOrder; }
    void OnRender() override;

    // Renders one frame now (tests, tools).
    void RenderFrame();
    const RenderView& lastView() const { return _view; }

private:
    DrawCollector _collector;
    RenderView _view;
    std::vector<class Camera*> _cameras;
};

}  // namespace engine
