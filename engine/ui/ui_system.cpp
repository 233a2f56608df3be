#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <cstring>

#include "engine/app/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/detail/canvas_layers.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/graphic_raycaster.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/texture.hpp"
#include "engine/ui/detail/ui_atlas.hpp"

namespace engine {
namespace detail {
namespace {
Vector2 ScreenSize() {
    int w = Screen::width(), h = Screen::height();
    if (w <= 0 || h <= 0) return {1080, 1920};
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool HasRaycaster(Canvas* c) {
    for (Transform* t = &c->transform(); t; t = t->parent()) {
        GameObject& go = t->gameObject();
        if (go.GetComponent<Canvas>() && go.GetComponent<GraphicRaycaster>()) return true;
    }
    return false;
}

UIClipRect Intersect(const UIClipRect& a, const UIClipRect& b) {
    if (a.w < 0) return b;
    if (b.w < 0) return a;
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Walk(const CanvasLayer& layer, GameObject& obj, float alpha, bool blocks, UIClipRect clip, bool isRoot, WalkCallback& cb) {
    if (!obj.activeInHierarchy() || obj.destroyRequested()) return;
    if (!isRoot) {
        if (auto* c = obj.GetComponent<Canvas>(); c && c->enabled() && c->isLayer()) return;  // drawn as its own layer
    }
    for (auto& comp : obj.components()) {
        auto* g = ComponentCast<CanvasGroup>(comp.get());
        if (!g || !g->alive() || !g->enabled()) continue;
        if (g->ignoreParentGroups) {
            alpha = g->alpha;
            blocks = g->blocksRaycasts;
        } else {
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
    }
    // The transform's own cached matrix: it stays put while nothing moves, and the walk moves
    // nothing.
    const Matrix4& world = obj.transform().localToWorldMatrix();
    bool masks = false;
    for (auto& comp : obj.components()) {
        if (!comp->alive() || !comp->enabled()) continue;
        if (auto* g = ComponentCast<Graphic>(comp.get())) cb.Visit({g, &world, alpha, blocks, clip});
        else if (ComponentCast<RectMask2D>(comp.get())) masks = true;
    }
    if (masks) {
        if (auto* rt = obj.GetComponent<RectTransform>()) {
            Rect r = rt->rect();
            Vector2 mn(1e30f), mx(-1e30f);
            bool ok = true;
            for (Vector2 p : {r.min(), Vector2(r.xMax(), r.yMin()), r.max(), Vector2(r.xMin(), r.yMax())}) {
                Vector2 s;
                if (!ToScreen(layer, world, p, s)) ok = false;
                mn = glm::min(mn, s);
                mx = glm::max(mx, s);
            }
            if (ok) clip = Intersect(clip, UIClipRect{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y});
        }
    }
    for (Transform* child : obj.transform().children())
        if (child->alive()) Walk(layer, child->gameObject(), alpha, blocks, clip, false, cb);
}
}  // namespace

void CollectLayers(std::vector<CanvasLayer>& out) {
    out.clear();
    Vector2 screen = ScreenSize();
    for (Canvas* c : Canvas::all()) {
        if (!c->alive() || !c->isActiveAndEnabled() || !c->isLayer()) continue;
        CanvasLayer l;
        l.canvas = c;
        l.sortingOrder = c->sortingOrder();
        l.creationIndex = c->creationIndex();
        Canvas* root = c->rootCanvas();
        l.worldSpace = root->renderMode() == Canvas::RenderMode::WorldSpace;
        l.raycast = HasRaycaster(c);
        l.screen = screen;
        if (l.worldSpace) {
            l.pixelsPerUnit = root->dynamicPixelsPerUnit;
            if (root->worldCamera()) {
                l.viewProjection = root->worldCamera()();
                l.hasCamera = true;
            }
        } else {
            l.pixelsPerUnit = c->scaleFactor();
        }
        out.push_back(l);
    }
    // Insertion sort: a handful of layers, and stable_sort would want a temporary buffer.
    auto before = [](const CanvasLayer& a, const CanvasLayer& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.creationIndex < b.creationIndex;
    };
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

bool ToScreen(const CanvasLayer& layer, const Matrix4& world, Vector2 local, Vector2& out) {
    if (!layer.worldSpace) {
        // A screen-space canvas is flat: only the 2D affine part of the matrix matters.
        out = {world[0][0] * local.x + world[1][0] * local.y + world[3][0],
               world[0][1] * local.x + world[1][1] * local.y + world[3][1]};
        return true;
    }
    Vector4 p = world * Vector4(local, 0, 1);
    if (!layer.hasCamera) return false;
    Vector4 clip = layer.viewProjection * p;
    if (clip.w <= 1e-6f) return false;
    out = {(clip.x / clip.w * 0.5f + 0.5f) * layer.screen.x, (clip.y / clip.w * 0.5f + 0.5f) * layer.screen.y};
    return true;
}

void WalkLayerImpl(const CanvasLayer& layer, WalkCallback& cb) {
    GameObject& root = layer.canvas->gameObject();
    GroupState above;
    if (Transform* p = root.transform().parent()) above = GroupStateOf(p->gameObject());
    Walk(layer, root, above.alpha, above.blocksRaycasts, UIClipRect{}, true, cb);
}

}  // namespace detail

void UISystem::RunLayouts(GameObject& go) {
    if (ContentSizeFitter::liveCount() > 0)
        if (auto* f = go.GetComponent<ContentSizeFitter>(); f && f->enabled()) f->SetLayout();
    if (LayoutGroup::liveCount() > 0)
        if (auto* g = go.GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
}

void UISystem::LayoutNode(Transform& t) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.destroyRequested()) return;
    if (auto* rt = go.GetComponent<RectTransform>()) {
        rt->Sync();
        // Most screens hold no fitter or group at all: then no node looks for one.
        const bool fitter = ContentSizeFitter::liveCount() > 0 && go.GetComponent<ContentSizeFitter>();
        const bool group = LayoutGroup::liveCount() > 0 && go.GetComponent<LayoutGroup>();
        if (fitter || group) {
            _layoutNodes.push_back(&go);  // switched off or not: a quiet frame asks again
            RunLayouts(go);
        }
    }
    // Most of a screen's objects are switched off at any time: they are passed over here, as
    // LayoutNode itself would pass over them.
    for (Transform* c : t.children())
        if (c->alive() && c->gameObject().activeInHierarchy() && !c->gameObject().destroyRequested()) LayoutNode(*c);
}

namespace {
bool SameClip(const UIClipRect& a, const UIClipRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// A texture batch as the renderer will see it: the atlas page (coordinates remapped into it) or,
// for a texture that stays out of the page, the texture itself.
struct BatchTexture {
    TextureId id = 0;
    bool alpha = false;
    bool atlas = false;
    bool white = false;
    Vector4 where{0};  // in the page: u0, v0, width, height
};

BatchTexture Resolve(const UIMeshBatch& b, const UIMesh& mesh) {
    UIAtlas& atlas = UIAtlas::Get();
    BatchTexture t;
    if (!b.texture) {
        t.atlas = t.white = true;
    } else {
        // Only coordinates inside the texture can be moved into the page.
        bool inside = true;
        for (std::uint32_t k = 0; k < b.indexCount && inside; ++k) {
            const Vector2 uv = mesh.vertices[mesh.indices[b.firstIndex + k]].uv;
            inside = uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1;
        }
        t.atlas = inside && atlas.Place(*b.texture, t.where);
    }
    if (t.atlas) {
        t.id = atlas.page().id();
        // Glyphs are white with coverage in alpha, which an ordinary textured draw gives as well.
        t.alpha = false;
    } else {
        t.id = b.texture->id();
        t.alpha = b.alphaTexture;
    }
    return t;
}

void Append(UIDrawList& list, const detail::CanvasLayer& layer, const detail::GraphicVisit& v, const UIMesh& mesh, const Color& base) {
    const auto baseIndex = static_cast<std::uint32_t>(list.vertices.size());
    const Matrix4& m = *v.world;
    for (const UIMeshVertex& mv : mesh.vertices) {
        Vector2 s;
        if (layer.worldSpace) {
            if (!detail::ToScreen(layer, m, mv.pos, s)) {
                list.vertices.resize(baseIndex);  // behind the camera: drop the whole graphic
                return;
            }
        } else {
            s = {m[0][0] * mv.pos.x + m[1][0] * mv.pos.y + m[3][0], m[0][1] * mv.pos.x + m[1][1] * mv.pos.y + m[3][1]};
        }
        Color c = mv.replaceRgb ? Color(mv.color.r, mv.color.g, mv.color.b, mv.color.a * base.a) : base * mv.color;
        list.vertices.push_back({s.x, s.y, mv.uv.x, mv.uv.y, c.ToRGBA()});
    }
    const Vector2 white = UIAtlas::Get().WhiteUV();
    for (const UIMeshBatch& b : mesh.batches) {
        const BatchTexture tex = Resolve(b, mesh);
        if (tex.atlas && b.indexCount > 0) {
            // The batch's vertices are the run its indices cover (meshes add them batch by batch).
            std::uint32_t lo = ~0u, hi = 0;
            for (std::uint32_t k = 0; k < b.indexCount; ++k) {
                lo = std::min(lo, mesh.indices[b.firstIndex + k]);
                hi = std::max(hi, mesh.indices[b.firstIndex + k]);
            }
            for (std::uint32_t i = lo; i <= hi; ++i) {
                UIVertex& out = list.vertices[baseIndex + i];
                if (tex.white) {
                    out.u = white.x;
                    out.v = white.y;
                } else {
                    out.u = tex.where.x + out.u * tex.where.z;
                    out.v = tex.where.y + out.v * tex.where.w;
                }
            }
        }
        const auto first = static_cast<std::uint32_t>(list.indices.size());
        for (std::uint32_t k = 0; k < b.indexCount; ++k) list.indices.push_back(baseIndex + mesh.indices[b.firstIndex + k]);
        if (!list.commands.empty()) {
            UIDrawCommand& last = list.commands.back();
            if (last.texture == tex.id && last.alphaTexture == tex.alpha && SameClip(last.clip, v.clip) &&
                last.firstIndex + last.indexCount == first) {
                last.indexCount += b.indexCount;
                continue;
            }
        }
        UIDrawCommand cmd;
        cmd.texture = tex.id;
        cmd.firstIndex = first;
        cmd.indexCount = b.indexCount;
        cmd.clip = v.clip;
        cmd.alphaTexture = tex.alpha;
        list.commands.push_back(cmd);
    }
}

// What a layer's draw list depends on, folded into one number: when it is the same as last
// frame's, last frame's list is still right and is kept.
struct Signature {
    std::uint64_t h = 1469598103934665603ull;
    void Add(std::uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    }
    void Add(float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        Add(static_cast<std::uint64_t>(u));
    }
};

struct Visit {
    detail::GraphicVisit v;
    const UIMesh* mesh;
    Color base;
};
}  // namespace

UISystem& UISystem::Get() {
    static UISystem s;
    return s;
}

void UISystem::Ensure() {
    Application* app = Application::Instance();
    UISystem& s = Get();
    if (app && s._attached != app) {
        app->AddSystem(s);
        s._attached = app;
    }
}

void UISystem::ForceLayout() {
    UISystem& s = Get();
    // A copy (kept between frames): a layout could enable a canvas.
    static std::vector<Canvas*> canvases;
    static std::vector<Canvas*> roots;
    canvases.assign(Canvas::all().begin(), Canvas::all().end());
    if (s._walked && Transform::layoutEpoch() == s._walkedEpoch) {
        // Placing a root over the screen moves nothing in another root's tree, so the roots can
        // be placed first; a root that moved (a new screen size) makes this a full walk.
        roots.clear();
        for (Canvas* c : canvases) {
            if (!c->alive() || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
            c->RefreshRoot();
            roots.push_back(c);
        }
        if (Transform::layoutEpoch() == s._walkedEpoch && roots == s._walkedRoots) {
            // Every rectangle is where the last walk left it. Groups and fitters read settings
            // and texts nothing reports, so they run again; what they move shows in the epoch.
            for (GameObject* go : s._layoutNodes) RunLayouts(*go);
            return;
        }
    }
    ++s._fullLayouts;
    s._layoutNodes.clear();
    s._walkedRoots.clear();
    for (Canvas* c : canvases) {
        if (!c->alive() || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        c->RefreshRoot();
        s._walkedRoots.push_back(c);
        s.LayoutNode(c->transform());
    }
    s._walked = true;
    s._walkedEpoch = Transform::layoutEpoch();
}

std::span<const UIDrawList> UISystem::BuildDrawLists() {
    ForceLayout();
    UIAtlas& atlas = UIAtlas::Get();
    atlas.BeginFrame();
    BuildLists();
    if (atlas.full()) {
        // Some texture found no room: start the page over and build this frame's lists again
        // (every list is built anew, since the page's layout changed).
        atlas.StartOverIfFull();
        BuildLists();
    }
    return drawLists();
}

void UISystem::BuildLists() {
    UIAtlas& atlas = UIAtlas::Get();
    static std::vector<detail::CanvasLayer> layers;
    static std::vector<Visit> visits;
    detail::CollectLayers(layers);
    _used = 0;
    for (const auto& layer : layers) {
        if (layer.worldSpace && !layer.hasCamera) continue;
        // What the layer shows now, and its signature.
        visits.clear();
        Signature sig;
        detail::WalkLayer(layer, [&](const detail::GraphicVisit& v) {
            Graphic& g = *v.graphic;
            Color base = g.color() * g.tint();
            base.a *= v.alpha;
            if (base.a <= 1.0f / 512.0f) return;  // invisible: nothing to draw
            const UIMesh& mesh = g.mesh(layer.pixelsPerUnit);
            if (mesh.empty()) return;
            visits.push_back({v, &mesh, base});
            sig.Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&g)));
            sig.Add(g.meshVersion());
            sig.Add(g.transform().version());
            sig.Add(static_cast<std::uint64_t>(base.ToRGBA()));
            sig.Add(v.clip.x), sig.Add(v.clip.y), sig.Add(v.clip.w), sig.Add(v.clip.h);
        });
        if (visits.empty()) continue;
        sig.Add(atlas.layoutVersion());
        sig.Add(UIAtlas::copiesWritten);
        sig.Add(static_cast<std::uint64_t>(layer.sortingOrder));
        sig.Add(layer.screen.x), sig.Add(layer.screen.y);
        if (layer.worldSpace)
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r) sig.Add(layer.viewProjection[c][r]);
        if (_used == _lists.size()) {
            _lists.emplace_back();
            _built.push_back({});
        }
        UIDrawList& list = _lists[_used];
        BuiltList& built = _built[_used];
        if (built.canvas == layer.canvas && built.signature == sig.h && !list.commands.empty()) {
            ++_used;  // unchanged since last frame
            continue;
        }
        list.Clear();
        list.sortingOrder = layer.sortingOrder;
        for (const Visit& v : visits) Append(list, layer, v.v, *v.mesh, v.base);
        // A page started over or textures placed while building: the coordinates of this list are
        // right, but its signature holds the old layout, so the next frame builds it once more.
        built = {layer.canvas, sig.h};
        if (!list.commands.empty()) ++_used;
        else built.canvas = nullptr;
    }
}

void UISystem::OnFrameBegin() { EventSystem::Process(); }
void UISystem::OnRender() {
    // The layout runs every frame (touches and game code read it); the draw lists only when a
    // renderer was installed to draw them.
    if (!Renderer::installed()) {
        ForceLayout();
        return;
    }
    BuildDrawLists();
    Renderer& r = Renderer::Get();
    for (const UIDrawList& l : drawLists()) r.SubmitUI(l);
}
void UISystem::OnShutdown() {
    _attached = nullptr;
    EventSystem::Reset();
}

}  // namespace engine
