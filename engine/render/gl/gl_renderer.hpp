#pragma once
// The OpenGL 3.3 core backend (its shaders also build for GLES 3.0). Needs a current GL context,
// which the window provides. Frames are drawn into an off-screen multisampled target, resolved,
// then copied to the window, so ReadPixels sees the finished frame even after it was presented.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

class GlRenderer final : public Renderer {
public:
    struct Options {
        bool gles = false;              // the context is GLES 3.0: "#version 300 es"
        int msaa = 4;                   // samples; 0 or 1 for none
        std::function<void()> present;  // shows the window's back buffer; none: off-screen only
    };
    // None (with an error line) when the context cannot run the shaders.
    static std::unique_ptr<GlRenderer> Create(Options options);
    ~GlRenderer() override;

    const char* name() const override { return "gl"; }
    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba, bool linearFilter = true) override;
    void UpdateTexture(TextureId id, int x, int y, int width, int height, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    void SubmitUI(const UIDrawList& list) override;

    void BeginFrame(int width, int height) override;
    void DrawView(const RenderView& view) override;
    void EndFrame() override;
    std::optional<Image> ReadPixels() override;
    const FrameStats& lastFrameStats() const override { return _last; }
    void ReleaseMesh(std::uint64_t meshId) override;

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
    FrameStats _frame, _last;
};

}  // namespace engine
