#pragma once
// DrawCollector: turns the scene into one camera's RenderView. Renderers hand it their draws
// (CollectDraws); it culls against the camera's frustum, orders the draws (opaque by state, then
// transparent back to front, then what ignores depth) and merges neighbours that share a state
// into single batches. It keeps its buffers from frame to frame, so a steady scene allocates
// nothing.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/render_types.hpp"

namespace engine {

class Camera;
class Material;
class Mesh;
class Texture2D;

class DrawCollector {
public:
    // Fills `out` with what `camera` sees. `overlay` draws over an earlier camera's picture.
    void Build(const Camera& camera, bool overlay, RenderView& out);

    // The camera being collected for.
    const Vector3& cameraPosition() const { return _camPos; }
    const Vector3& cameraForward() const { return _camForward; }
    const Vector3& cameraRight() const { return _camRight; }
    const Vector3& cameraUp() const { return _camUp; }
    bool orthographic() const { return _ortho; }
    bool IsVisible(const Vector3& center, float radius) const;

    // A mesh copy. `tint` multiplies the material's colour; `texture` replaces its main texture;
    // `st` (when not null) replaces its tiling and offset.
    struct MeshExtras {
        Vector4 tint{1};
        Texture2D* texture = nullptr;
        const Vector4* st = nullptr;
    };
    void AddMesh(const Mesh& mesh, const Material& material, const Matrix4& model, int sortingOrder,
                 const MeshExtras* extras = nullptr);

    // CPU-built geometry in world space: BeginDynamic, push vertices and (absolute) indices, then
    // EndDynamic with the material and the point used to sort it among transparent draws.
    std::vector<DynamicVertex>& vertices() { return _out->vertices; }
    void BeginDynamic();
    void PushIndex(std::uint32_t i) { _idx.push_back(i); }
    void PushQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        _idx.insert(_idx.end(), {a, b, c, a, c, d});
    }
    void EndDynamic(const Material& material, const Vector3& sortPoint, int sortingOrder);

private:
    struct Item {
        DrawState state;
        const Mesh* mesh;
        int queue;
        int sortingOrder;
        float depth;
        std::uint32_t first, count;  // instance or index range in the scratch buffers
        std::uint32_t vertexCount;
    };
    DrawState StateFor(const Material& m, TextureId texture) const;
    void Finish(RenderView& out);

    RenderView* _out = nullptr;
    Vector3 _camPos{0}, _camForward{0, 0, 1}, _camRight{1, 0, 0}, _camUp{0, 1, 0};
    bool _ortho = false;
    Vector4 _planes[6];
    int _cullingMask = ~0;
    std::vector<Item> _items;
    std::vector<std::uint32_t> _order;
    std::vector<InstanceData> _inst;
    std::vector<std::uint32_t> _idx;
    std::uint32_t _dynFirstVertex = 0, _dynFirstIndex = 0;
};

}  // namespace engine
