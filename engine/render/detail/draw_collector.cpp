/*
 * Collects one camera's draws into a RenderView. Build copies the camera, clear, sky and light
 * settings, derives the frustum planes, then lets each renderer on a drawn layer call back into
 * AddMesh or the BeginDynamic/EndDynamic pair. Those calls append items that point into scratch
 * buffers, and Finish sorts the items and copies their ranges into the view in draw order, merging
 * equal neighbours. The camera fields and planes must be set before renderers are called, since
 * culling and sort depth read them.
 */
#include "engine/render/detail/draw_collector.hpp"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/renderer_component.hpp"
#include "engine/render/texture2d.hpp"

namespace engine {
namespace {
auto StateTuple(const DrawState& s, const Mesh* m) {
    // The mesh comes last, so copies of one mesh in the same state end up side by side and can
    // merge.
    return std::make_tuple(s.shader, s.texture, s.blend, s.cull, s.mirrored, s.depthTest, s.depthWrite, m);
}

float MaxScale(const Matrix4& m) {
    // Each column's length is the stretch along that axis; the largest one scales the bounding
    // sphere.
    float sx = glm::length(Vector3(m[0])), sy = glm::length(Vector3(m[1])), sz = glm::length(Vector3(m[2]));
    return std::max(sx, std::max(sy, sz));
}
}  // namespace

void DrawCollector::Build(const Camera& camera, bool overlay, RenderView& out) {
    // Renderers append vertices straight into this view through vertices(), so it is set before
    // they run.
    _out = &out;
    out.Clear();
    _items.clear();
    _inst.clear();
    _idx.clear();

    const Transform& t = camera.transform();
    _camPos = t.position();
    Quaternion q = t.rotation();
    _camForward = q * vec3::forward;
    _camRight = q * vec3::right;
    _camUp = q * vec3::up;
    _ortho = camera.orthographic;
    _cullingMask = camera.cullingMask;

    out.view = camera.worldToCameraMatrix();
    out.projection = camera.projectionMatrix();
    out.cameraPosition = _camPos;
    out.x = static_cast<int>(std::lround(camera.rect.x * static_cast<float>(Screen::width())));
    out.y = static_cast<int>(std::lround(camera.rect.y * static_cast<float>(Screen::height())));
    out.width = camera.pixelWidth();
    out.height = camera.pixelHeight();

    const auto& sky = RenderSettings::skybox();
    out.clearColor = camera.backgroundColor;
    if (overlay) {
        out.clear = ClearMode::DepthOnly;
    } else {
        switch (camera.clearFlags) {
            // Without a skybox material the background colour is used instead.
            case CameraClearFlags::Skybox: out.clear = sky ? ClearMode::Sky : ClearMode::Color; break;
            case CameraClearFlags::SolidColor: out.clear = ClearMode::Color; break;
            case CameraClearFlags::Depth: out.clear = ClearMode::DepthOnly; break;
            case CameraClearFlags::Nothing: out.clear = ClearMode::Nothing; break;
        }
    }
    if (out.clear == ClearMode::Sky) {
        out.sky.top = sky->GetColor("_SkyTint");
        out.sky.horizon = sky->GetColor("_HorizonColor");
        out.sky.bottom = sky->GetColor("_GroundColor");
        out.sky.exposure = sky->HasProperty("_Exposure") ? sky->GetFloat("_Exposure") : 1.0f;
        out.sky.texture = sky->mainTexture() ? sky->mainTexture()->id() : 0;
    }
    if (Light* sun = RenderSettings::sun()) {
        out.lightDirection = Normalized(sun->transform().forward());
        out.lightColor = Vector3(sun->color) * std::max(sun->intensity, 0.0f);
    } else {
        out.lightColor = Vector3(0);
    }
    out.ambient = Vector3(RenderSettings::ambientLight());

    Matrix4 m = out.projection * out.view;
    // glm matrices are indexed column first, so a row is gathered across the four columns.
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when -w <= x, y, z <= w in clip space. Row 3 plus row 0, for example,
    // states x + w >= 0, so the normals point into the frustum.
    Vector4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        float len = glm::length(Vector3(planes[i]));
        // Unit normals turn the plane equation into a world distance, which IsVisible compares
        // with a radius.
        _planes[i] = len > 0 ? planes[i] / len : planes[i];
    }

    for (RendererComponent* r : RendererComponent::all()) {
        int layer = r->gameObject().layer();
        // A layer outside 0..31 has no bit in the mask and is not filtered.
        if (layer >= 0 && layer < 32 && !(_cullingMask & (1 << layer))) continue;
        r->CollectDraws(*this);
    }
    Finish(out);
}

bool DrawCollector::IsVisible(const Vector3& c, float radius) const {
    // A sphere is rejected once it lies wholly behind one plane: at distance -2, radius 1 is
    // culled and radius 3 is kept. Near the frustum's corners a sphere out of sight may still
    // pass.
    for (const Vector4& p : _planes)
        if (glm::dot(Vector3(p), c) + p.w < -radius) return false;
    return true;
}

DrawState DrawCollector::StateFor(const Material& m, TextureId texture) const {
    DrawState s;
    s.shader = m.shader();
    s.blend = m.effectiveBlend();
    s.cull = m.cull;
    s.depthTest = m.depthTest;
    s.depthWrite = s.blend == BlendMode::Opaque && m.depthTest;
    s.texture = texture;
    return s;
}

void DrawCollector::AddMesh(const Mesh& mesh, const Material& material, const Matrix4& model, int sortingOrder,
                            const MeshExtras* extras) {
    // Sky materials are drawn by the view's clear step, not as meshes.
    if (mesh.indexCount() == 0 || material.shader() == ShaderKind::Sky) return;
    const Material::Resolved& res = material.resolved();
    Vector4 tint = extras ? extras->tint : Vector4(1);
    Vector4 color = res.baseColor * tint;
    color.a *= res.alpha;
    BlendMode blend = material.effectiveBlend();
    // A tint can fade an opaque material: alpha 1 times tint alpha 0.5 gives 0.5, which needs
    // blending. The 0.999 limit absorbs rounding.
    if (blend == BlendMode::Opaque && color.a < 0.999f) blend = BlendMode::Transparent;
    // Fully faded copies cost a draw and show nothing.
    if (blend != BlendMode::Opaque && color.a <= 0.001f) return;

    Vector3 center = Vector3(model * Vector4(mesh.boundsCenter(), 1));
    if (!IsVisible(center, mesh.boundsRadius() * MaxScale(model))) return;

    Texture2D* tex = extras && extras->texture ? extras->texture : res.mainTexture;
    DrawState state = StateFor(material, tex ? tex->id() : 0);
    // StateFor used the material's own blend; a faded copy replaces it and must also stop writing
    // depth, or it would hide what is drawn behind it later.
    state.blend = blend;
    state.depthWrite = blend == BlendMode::Opaque && material.depthTest;
    // A negative determinant means the model mirrors the mesh, which reverses the winding of its
    // triangles.
    state.mirrored = glm::determinant(glm::mat3(model)) < 0;

    InstanceData d;
    d.model = model;
    d.color = color;
    if (material.shader() == ShaderKind::Lit) {
        Vector3 e = Vector3(res.emission);
        if (res.glow != 0) e += Vector3(res.glowColor);
        d.emission = Vector4(e, 0);
    }
    d.st = extras && extras->st ? *extras->st : res.st;
    d.params = Vector4(res.smoothness, 0, 0, 0);

    int queue = material.effectiveQueue();
    // A faded copy from an opaque queue moves to 3000 so that it sorts by distance, unless the
    // material sets its own queue.
    if (material.renderQueue < 0 && queue < 2500 && blend != BlendMode::Opaque) queue = 3000;
    // Depth is measured along the view direction, not as straight distance. The instance index is
    // taken before the push below, so it names the new entry.
    _items.push_back({state, &mesh, queue, sortingOrder, glm::dot(center - _camPos, _camForward),
                      static_cast<std::uint32_t>(_inst.size()), 1, 0});
    _inst.push_back(d);
}

void DrawCollector::BeginDynamic() {
    // EndDynamic measures its ranges from these marks, so one pair must end before the next
    // begins.
    _dynFirstVertex = static_cast<std::uint32_t>(_out->vertices.size());
    _dynFirstIndex = static_cast<std::uint32_t>(_idx.size());
}

void DrawCollector::EndDynamic(const Material& material, const Vector3& sortPoint, int sortingOrder) {
    auto count = static_cast<std::uint32_t>(_idx.size()) - _dynFirstIndex;
    if (count == 0) return;
    const Material::Resolved& res = material.resolved();
    DrawState state = StateFor(material, res.mainTexture ? res.mainTexture->id() : 0);
    // Dynamic vertices have their own layout, so the particle shader is used whatever the material
    // names.
    state.shader = ShaderKind::Particles;
    int queue = material.effectiveQueue();
    _items.push_back({state, nullptr, queue, sortingOrder, glm::dot(sortPoint - _camPos, _camForward), _dynFirstIndex,
                      count, static_cast<std::uint32_t>(_out->vertices.size()) - _dynFirstVertex});
}

void DrawCollector::Finish(RenderView& out) {
    _order.resize(_items.size());
    std::iota(_order.begin(), _order.end(), 0u);
    // A total order (ties go by arrival), so std::sort is as stable as stable_sort without its
    // temporary buffer.
    std::sort(_order.begin(), _order.end(), [this](std::uint32_t ia, std::uint32_t ib) {
        const Item& a = _items[ia];
        const Item& b = _items[ib];
        if (a.queue != b.queue) return a.queue < b.queue;
        // Below 2500 draws are grouped by state, and sortingOrder and depth are ignored; from 2500
        // on, blending makes the order visible.
        if (a.queue < 2500) {
            auto ka = StateTuple(a.state, a.mesh), kb = StateTuple(b.state, b.mesh);
            if (ka != kb) return ka < kb;
        } else {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.depth != b.depth) return a.depth > b.depth;  // far first
        }
        return ia < ib;
    });

    DrawBatch* open = nullptr;
    for (std::uint32_t idx : _order) {
        const Item& it = _items[idx];
        bool same = open && open->mesh == it.mesh && open->state == it.state;
        if (!same) {
            out.batches.push_back({});
            // Taken anew after each push, because growing the vector may move its batches.
            open = &out.batches.back();
            open->state = it.state;
            open->mesh = it.mesh;
            // Ranges are laid out in sorted order, so a batch stays contiguous: three copies of
            // one mesh at the start give first 0 and count 3.
            open->first = static_cast<std::uint32_t>(it.mesh ? out.instances.size() : out.indices.size());
        }
        if (it.mesh) {
            out.instances.insert(out.instances.end(), _inst.begin() + it.first, _inst.begin() + it.first + it.count);
        } else {
            // Indices are absolute into the view's vertices, so they can be reordered without
            // being rewritten.
            out.indices.insert(out.indices.end(), _idx.begin() + it.first, _idx.begin() + it.first + it.count);
            open->vertexCount += it.vertexCount;
        }
        open->count += it.count;
    }
}

}  // namespace engine
