#pragma once
// The renderer of headless runs and tests: draws nothing, but keeps what it is given (textures,
// the UI lists of the frame) and counts every draw the GL backend would issue for the same frame.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

class NullRenderer final : public Renderer {
public:
    struct TextureRecord {
        int width = 0, height = 0;
        bool linear = true;
        std::vector<std::uint8_t> rgba;
        int updates = 0;
    };

    // More canvases than any screen has: past this many lists without a frame, they are dropped.
    static constexpr std::size_t kMaxUILists = 256;

    const char* name() const override { return "null"; }

    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba, bool linearFilter = true) override;
    void UpdateTexture(TextureId id, int x, int y, int width, int height, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    void SubmitUI(const UIDrawList& list) override;

    void BeginFrame(int width, int height) override;
    void DrawView(const RenderView& view) override;
    void EndFrame() override;
    std::optional<Image> ReadPixels() override;
    const FrameStats& lastFrameStats() const override { return _last; }

    // What tests look at.
    const TextureRecord* texture(TextureId id) const;
    std::size_t textureCount() const { return _textures.size(); }
    // The UI lists of the last finished frame, in drawing order.
    const std::vector<UIDrawList>& lastUI() const { return _lastUI; }
    long framesEnded() const { return _frames; }
    int width() const { return _width; }
    int height() const { return _height; }

private:
    std::unordered_map<TextureId, TextureRecord> _textures;
    TextureId _next = firstTextureId();
    std::vector<UIDrawList> _ui, _lastUI;
    std::size_t _uiCount = 0;
    FrameStats _frame, _last;
    int _width = 0, _height = 0;
    long _frames = 0;
    bool _warnedUI = false;
};

// Counts the draws of one view the way the GL backend issues them (one per batch, one for the
// sky); shared so the two backends cannot drift apart.
void CountView(const RenderView& view, FrameStats& stats);
// The same for the UI lists of a frame, sorted already; consecutive commands with the same
// texture, clip and mode that continue each other's indices are one draw.
void CountUI(const UIDrawList& list, FrameStats& stats);
bool CanMergeUICommands(const UIDrawCommand& a, const UIDrawCommand& b);
// Orders the first `count` lists by sortingOrder, keeping submission order among equals.
void SortUIByOrder(std::vector<UIDrawList>& lists, std::size_t count);

}  // namespace engine
