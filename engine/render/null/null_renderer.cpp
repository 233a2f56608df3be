/*
 * Stands in for a drawing backend: it records textures and UI lists in memory and counts what
 * would be drawn. Views are counted as DrawView receives them, while UI lists are copied by
 * SubmitUI and wait until EndFrame sorts and counts them. EndFrame then publishes the frame's
 * statistics and lists as the last ones. The merge, sort and counting functions are free functions
 * that work on the data passed in.
 */
#include "engine/render/null/null_renderer.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

// Only the first count slots take part; those after them may hold buffers left from earlier
// frames.
void SortUIByOrder(std::vector<UIDrawList>& lists, std::size_t count) {
    // Insertion sort by swapping: few lists, equal orders keep their submission order, and no
    // list's buffers are copied or freed.
    for (std::size_t i = 1; i < count; ++i)
        for (std::size_t j = i; j > 0 && lists[j].sortingOrder < lists[j - 1].sortingOrder; --j) std::swap(lists[j], lists[j - 1]);
}

// Besides equal textures and clip, the index ranges must touch: a command with first index 0 and
// count 6 merges only with one starting at 6.
bool CanMergeUICommands(const UIDrawCommand& a, const UIDrawCommand& b) {
    return a.texture == b.texture && a.alphaTexture == b.alphaTexture && a.clip.x == b.clip.x &&
           a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h &&
           a.firstIndex + a.indexCount == b.firstIndex;
}

void CountView(const RenderView& view, FrameStats& stats) {
    ++stats.views;
    if (view.clear == ClearMode::Sky) {
        ++stats.drawCalls;
        stats.vertices += 3;
        stats.triangles += 1;
    }
    for (const DrawBatch& b : view.batches) {
        if (b.count == 0) continue;
        ++stats.drawCalls;
        // The meaning of count depends on the mesh. With one it is the number of instances: 10
        // default boxes of 24 vertices and 36 indices add 240 vertices and 120 triangles. Without
        // one it is an index count, so 12 adds 4 triangles.
        if (b.mesh) {
            stats.instances += static_cast<int>(b.count);
            stats.vertices += static_cast<int>(b.count * b.mesh->vertexCount());
            stats.triangles += static_cast<int>(b.count * b.mesh->indexCount() / 3);
        } else {
            stats.vertices += static_cast<int>(b.vertexCount);
            stats.triangles += static_cast<int>(b.count / 3);
        }
    }
}

void CountUI(const UIDrawList& list, FrameStats& stats) {
    const UIDrawCommand* open = nullptr;
    for (const UIDrawCommand& c : list.commands) {
        if (c.indexCount == 0) continue;
        stats.triangles += static_cast<int>(c.indexCount / 3);
        if (open && CanMergeUICommands(*open, c)) {
            // Moving on to the latest command lets a run chain: ranges 0 to 6, 6 to 12 and 12 to
            // 18 count as one draw. Empty commands are skipped earlier and so do not break a run.
            open = &c;
            continue;
        }
        ++stats.drawCalls;
        ++stats.uiDrawCalls;
        open = &c;
    }
    stats.vertices += static_cast<int>(list.vertices.size());
}

TextureId NullRenderer::CreateTexture(int width, int height, const std::uint8_t* rgba, bool linearFilter) {
    TextureRecord rec;
    rec.width = std::max(width, 0);
    rec.height = std::max(height, 0);
    rec.linear = linearFilter;
    // Pixels start at zero and stay so when no data is given. Negative sizes have become 0, which
    // leaves an empty buffer.
    rec.rgba.assign(static_cast<std::size_t>(rec.width) * static_cast<std::size_t>(rec.height) * 4, 0);
    if (rgba) std::memcpy(rec.rgba.data(), rgba, rec.rgba.size());
    TextureId id = _next++;
    _textures.emplace(id, std::move(rec));
    return id;
}

void NullRenderer::UpdateTexture(TextureId id, int x, int y, int width, int height, const std::uint8_t* rgba) {
    auto it = _textures.find(id);
    if (it == _textures.end() || !rgba) return;
    TextureRecord& t = it->second;
    // Counts calls with a known id and data, even if the whole rectangle falls outside the
    // texture.
    ++t.updates;
    for (int row = 0; row < height; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= t.height) continue;
        for (int col = 0; col < width; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= t.width) continue;
            // The source offset uses the unclipped row, column and width, so clipping does not
            // shift the picture: with x = -1, column 0 is skipped and column 1 lands at 0.
            std::memcpy(&t.rgba[(static_cast<std::size_t>(ty) * t.width + tx) * 4],
                        rgba + (static_cast<std::size_t>(row) * width + col) * 4, 4);
        }
    }
}

void NullRenderer::DestroyTexture(TextureId id) { _textures.erase(id); }

const NullRenderer::TextureRecord* NullRenderer::texture(TextureId id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? nullptr : &it->second;
}

void NullRenderer::SubmitUI(const UIDrawList& list) {
    // Lists are kept (not just counted) so tests can look at what the UI drew; the slots are
    // reused from frame to frame.
    if (_uiCount >= kMaxUILists) {
        // Lists nobody draws (no RenderSystem running) must not pile up.
        if (!_warnedUI) Log::Warning("[render] UI lists submitted but no frame drawn; dropping them");
        _warnedUI = true;
        _uiCount = 0;
    }
    // Slots past _uiCount are reused, and assign below keeps their capacity, so a new list is
    // added only when all are taken.
    if (_uiCount == _ui.size()) _ui.emplace_back();
    UIDrawList& dst = _ui[_uiCount++];
    dst.vertices.assign(list.vertices.begin(), list.vertices.end());
    dst.indices.assign(list.indices.begin(), list.indices.end());
    dst.commands.assign(list.commands.begin(), list.commands.end());
    dst.sortingOrder = list.sortingOrder;
}

void NullRenderer::BeginFrame(int width, int height) {
    _width = width;
    _height = height;
    // Only the statistics are reset; UI lists submitted before this call still belong to the
    // frame.
    _frame = FrameStats{};
}

std::optional<Image> NullRenderer::ReadPixels() { return std::nullopt; }

void NullRenderer::DrawView(const RenderView& view) { CountView(view, _frame); }

void NullRenderer::EndFrame() {
    SortUIByOrder(_ui, _uiCount);
    for (std::size_t i = 0; i < _uiCount; ++i) CountUI(_ui[i], _frame);
    _lastUI.resize(_uiCount);
    // Swapping hands over this frame's lists without copying and gives the previous frame's
    // buffers back to _ui for reuse.
    for (std::size_t i = 0; i < _uiCount; ++i) std::swap(_lastUI[i], _ui[i]);
    _uiCount = 0;
    _last = _frame;
    ++_frames;
}

}  // namespace engine
