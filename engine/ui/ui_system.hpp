#pragma once
// UISystem: the UI's part of the frame. After input it runs the pointer against the canvases
// (EventSystem); at render time, after LateUpdate, it lays out every canvas (anchors, layout
// groups, fitters) and turns each canvas layer into a UIDrawList for the renderer. The first
// canvas attaches it to the running application, so nothing needs wiring.
#include <span>
#include <vector>

#include "engine/app/system.hpp"
#include "engine/render/ui_draw_list.hpp"

namespace engine {

class Application;
class Transform;

class UISystem final : public System {
public:
    static UISystem& Get();
    // Adds the UI to the running application once (a no-op without one, or when already added).
    static void Ensure();

    int order() const override { return 10; }  // after input
    void OnFrameBegin() override;
    void OnRender() override;
    void OnShutdown() override;

    // Brings every canvas's layout up to date now.
    static void ForceLayout();
    // Lays out and builds this frame's draw lists without handing them to the renderer.
    std::span<const UIDrawList> BuildDrawLists();
    std::span<const UIDrawList> drawLists() const { return {_lists.data(), _used}; }

private:
    static void LayoutNode(Transform& t);
    Application* _attached = nullptr;
    std::vector<UIDrawList> _lists;
    std::size_t _used = 0;
};

}  // namespace engine
