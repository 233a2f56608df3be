#pragma once
// The renderer behind the scene: one interface, a GL backend and a null backend that only counts.
// (The 3D part of this interface is filled in by the render module; the UI part below is the
// contract the UI toolkit draws through and must keep its shape.)
#include <cstdint>

#include "engine/render/ui_draw_list.hpp"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;

    // The renderer in use; a null renderer until a backend is installed.
    static Renderer& Get();
    static void Set(Renderer* renderer);  // null restores the built-in null renderer

    // Textures for the UI and sprites. `rgba` may be null (the texture starts transparent).
    virtual TextureId CreateTexture(int width, int height, const std::uint8_t* rgba, bool linearFilter = true) = 0;
    virtual void UpdateTexture(TextureId id, int x, int y, int width, int height, const std::uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    // Queues one canvas's triangles for this frame; drawn after the 3D scene in sortingOrder.
    virtual void SubmitUI(const UIDrawList& list) = 0;
};

}  // namespace engine
