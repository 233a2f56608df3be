#pragma once
// What the scene side hands a backend for one camera: everything already culled, sorted and
// merged into batches, so the GL backend issues exactly one draw per batch and the null backend
// can count the same draws without drawing.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/ui_draw_list.hpp"

namespace engine {

class Mesh;

enum class ShaderKind : std::uint8_t {
    Lit,        // one directional light, ambient, glow rim, main texture
    Unlit,      // colour times main texture (sprites too)
    Particles,  // per-vertex colour times main texture: particles and lines
    Sky,        // the background gradient, drawn by the view itself
};

enum class BlendMode : std::uint8_t { Opaque, Transparent, Additive };
enum class CullMode : std::uint8_t { Back, Off };

// The pipeline state a batch is drawn with; two draws merge when their keys are equal.
struct DrawState {
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    bool depthWrite = true;
    bool mirrored = false;  // the model matrix flips handedness, so front faces wind the other way
    TextureId texture = 0;  // 0: plain white
    friend bool operator==(const DrawState&, const DrawState&) = default;
};

// One drawn copy of a mesh.
struct InstanceData {
    Matrix4 model{1};
    Vector4 color{1};     // base colour, alpha already multiplied by "_Alpha"
    Vector4 emission{0};  // rgb added on top (glow, emission); w unused
    Vector4 st{1, 1, 0, 0};  // texture tiling (xy) and offset (zw)
    Vector4 params{0};       // x: smoothness
};

// Geometry built on the CPU every frame (particles, lines), in world space.
struct DynamicVertex {
    Vector3 position;
    Vector2 uv;
    std::uint8_t r, g, b, a;
};

struct DrawBatch {
    DrawState state;
    const Mesh* mesh = nullptr;  // null: dynamic geometry
    std::uint32_t first = 0;     // first instance (mesh) or first index (dynamic)
    std::uint32_t count = 0;     // instances or indices
    std::uint32_t vertexCount = 0;  // dynamic: the vertices its indices use (for the counts)
};

struct SkyParams {
    Vector4 top{0.35f, 0.55f, 0.85f, 1};
    Vector4 horizon{0.80f, 0.85f, 0.90f, 1};
    Vector4 bottom{0.35f, 0.33f, 0.30f, 1};
    float exposure = 1;
    TextureId texture = 0;  // 0: gradient only; else an equirectangular picture
};

enum class ClearMode : std::uint8_t { Sky, Color, DepthOnly, Nothing };

struct RenderView {
    Matrix4 view{1};        // world to GL eye space
    Matrix4 projection{1};
    Vector3 cameraPosition{0};
    int x = 0, y = 0, width = 0, height = 0;  // pixel rectangle, origin bottom left
    ClearMode clear = ClearMode::Color;
    Vector4 clearColor{0, 0, 0, 1};
    SkyParams sky;
    Vector3 lightDirection{0, -1, 0};  // the way the light travels
    Vector3 lightColor{0};             // colour times intensity; zero without a light
    Vector3 ambient{0.4f};

    std::vector<DrawBatch> batches;
    std::vector<InstanceData> instances;
    std::vector<DynamicVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        batches.clear();
        instances.clear();
        vertices.clear();
        indices.clear();
    }
};

// What one finished frame cost the backend.
struct FrameStats {
    int drawCalls = 0;    // every draw issued, sky and UI included
    int uiDrawCalls = 0;  // of which for the UI
    int vertices = 0;     // vertices submitted (instanced meshes count every copy)
    int triangles = 0;
    int instances = 0;    // mesh copies drawn
    int views = 0;        // cameras drawn
};

}  // namespace engine
