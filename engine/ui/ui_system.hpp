#pragma once
// UISystem: the UI's part of the frame. After input it runs the pointer against the canvases
// (EventSystem); at render time, after LateUpdate, it lays out every canvas (anchors, layout
// groups, fitters) and turns each canvas layer into a UIDrawList for the renderer. The first
// canvas attaches it to the running application, so nothing needs wiring. A canvas whose
// graphics, poses, colours and meshes are as they were last frame keeps last frame's list; all
// UI textures that fit are drawn from one atlas page (ui_atlas.hpp), so a canvas is one draw or a
// few. Without an installed renderer nothing would draw the lists, and they are not built.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/app/system.hpp"
#include "engine/render/ui_draw_list.hpp"

namespace engine {

class Application;
class Canvas;
class GameObject;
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

    // Brings every canvas's layout up to date now. When nothing a layout reads changed since the
    // last full walk (Transform::layoutEpoch), only the layout groups and fitters run again, in
    // the walk's order: their own settings are plain fields, read afresh each time.
    static void ForceLayout();
    // How many full layout walks have run: a quiet frame adds none.
    static std::uint64_t fullLayouts() { return Get()._fullLayouts; }
    // Lays out and builds this frame's draw lists without handing them to the renderer.
    std::span<const UIDrawList> BuildDrawLists();
    std::span<const UIDrawList> drawLists() const { return {_lists.data(), _used}; }

private:
    void LayoutNode(Transform& t);
    static void RunLayouts(GameObject& go);
    void BuildLists();
    Application* _attached = nullptr;
    // What the last full walk saw: the epoch after it, the root canvases it walked and, in walk
    // order, the nodes that carry a layout group or fitter.
    bool _walked = false;
    std::uint64_t _walkedEpoch = 0;
    std::vector<Canvas*> _walkedRoots;
    std::vector<GameObject*> _layoutNodes;
    std::uint64_t _fullLayouts = 0;
    // _lists[i] was built for this canvas with this signature: kept while both hold.
    struct BuiltList {
        const void* canvas = nullptr;
        std::uint64_t signature = 0;
    };
    std::vector<UIDrawList> _lists;
    std::vector<BuiltList> _built;
    std::size_t _used = 0;
};

}  // namespace engine
