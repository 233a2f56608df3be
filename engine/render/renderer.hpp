#pragma once
// The renderer behind the scene: one interface, a GL backend and a null backend that only counts.
// The scene side (RenderSystem) culls, sorts and batches; a backend only draws what it is handed,
// so both backends see the same draws and report the same counts.
//
// One frame:  BeginFrame(w, h);  DrawView(view) per camera;  SubmitUI(list) per canvas;  EndFrame().
// EndFrame draws the UI over the scene in ascending sortingOrder and presents.
#include <cstdint>
#include <optional>

#include "engine/render/render_types.hpp"
#include "engine/render/ui_draw_list.hpp"

namespace engine {

struct Image;  // engine/io/resources.hpp

class Renderer {
public:
    Renderer();
    virtual ~Renderer();  // a renderer in use steps down for the built-in null one

    // Unique for every renderer made in this process, so a texture or mesh can tell a new
    // renderer from an old one that happened to live at the same address.
    std::uint64_t serial() const { return _serial; }
    // Where this renderer starts numbering its textures: ids of different renderers do not meet.
    TextureId firstTextureId() const;

    // The renderer in use; a null renderer until a backend is installed.
    static Renderer& Get();
    static void Set(Renderer* renderer);  // null restores the built-in null renderer
    // Whether a renderer was installed (the built-in null one draws nothing anybody reads, so
    // work done only to be drawn can be skipped without one).
    static bool installed();

    virtual const char* name() const { return "custom"; }

    // Textures for the UI and sprites. `rgba` may be null (the texture starts transparent).
    virtual TextureId CreateTexture(int width, int height, const std::uint8_t* rgba, bool linearFilter = true) = 0;
    virtual void UpdateTexture(TextureId id, int x, int y, int width, int height, const std::uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    // Queues one canvas's triangles for this frame; drawn after the 3D scene in sortingOrder.
    virtual void SubmitUI(const UIDrawList& list) = 0;

    // The 3D side. The frame is `width` x `height` pixels (the window's drawable size). A backend
    // made only for the UI (a test's fake) may leave these as they are.
    virtual void BeginFrame(int width, int height) { (void)width, (void)height; }
    virtual void DrawView(const RenderView& view) { (void)view; }
    virtual void EndFrame() {}
    // The last finished frame, top row first; none when the backend has no pixels (null).
    virtual std::optional<Image> ReadPixels();
    // Counts of the last finished frame.
    virtual const FrameStats& lastFrameStats() const;
    // A mesh is going away: forget whatever was uploaded for it.
    virtual void ReleaseMesh(std::uint64_t meshId) { (void)meshId; }

private:
    std::uint64_t _serial;
};

}  // namespace engine
