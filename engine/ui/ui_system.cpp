#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/app/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_layers.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/graphic_raycaster.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/texture.hpp"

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
        auto* g = dynamic_cast<CanvasGroup*>(comp.get());
        if (!g || !g->alive() || !g->enabled()) continue;
        if (g->ignoreParentGroups) {
            alpha = g->alpha;
            blocks = g->blocksRaycasts;
        } else {
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
    }
    Matrix4 world = obj.transform().localToWorldMatrix();
    bool masks = false;
    for (auto& comp : obj.components()) {
        if (!comp->alive() || !comp->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(comp.get())) cb.Visit({g, &world, alpha, blocks, clip});
        else if (dynamic_cast<RectMask2D*>(comp.get())) masks = true;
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
    Vector4 p = world * Vector4(local, 0, 1);
    if (!layer.worldSpace) {
        out = Vector2(p);
        return true;
    }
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

void UISystem::LayoutNode(Transform& t) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.destroyRequested()) return;
    if (auto* rt = go.GetComponent<RectTransform>()) {
        rt->Sync();
        if (auto* f = go.GetComponent<ContentSizeFitter>(); f && f->enabled()) f->SetLayout();
        if (auto* g = go.GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
    }
    for (Transform* c : t.children())
        if (c->alive()) LayoutNode(*c);
}

namespace {
bool SameClip(const UIClipRect& a, const UIClipRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

void Append(UIDrawList& list, const detail::CanvasLayer& layer, const detail::GraphicVisit& v) {
    Graphic& g = *v.graphic;
    Color base = g.color() * g.tint();
    base.a *= v.alpha;
    if (base.a <= 1.0f / 512.0f) return;  // invisible: nothing to draw
    const UIMesh& mesh = g.mesh(layer.pixelsPerUnit);
    if (mesh.empty()) return;
    const auto baseIndex = static_cast<std::uint32_t>(list.vertices.size());
    for (const UIMeshVertex& mv : mesh.vertices) {
        Vector2 s;
        if (!detail::ToScreen(layer, *v.world, mv.pos, s)) {
            list.vertices.resize(baseIndex);  // behind the camera: drop the whole graphic
            return;
        }
        Color c = mv.replaceRgb ? Color(mv.color.r, mv.color.g, mv.color.b, mv.color.a * base.a) : base * mv.color;
        list.vertices.push_back({s.x, s.y, mv.uv.x, mv.uv.y, c.ToRGBA()});
    }
    for (const UIMeshBatch& b : mesh.batches) {
        TextureId tex = b.texture ? b.texture->id() : 0;
        const auto first = static_cast<std::uint32_t>(list.indices.size());
        for (std::uint32_t k = 0; k < b.indexCount; ++k) list.indices.push_back(baseIndex + mesh.indices[b.firstIndex + k]);
        if (!list.commands.empty()) {
            UIDrawCommand& last = list.commands.back();
            if (last.texture == tex && last.alphaTexture == b.alphaTexture && SameClip(last.clip, v.clip) &&
                last.firstIndex + last.indexCount == first) {
                last.indexCount += b.indexCount;
                continue;
            }
        }
        UIDrawCommand cmd;
        cmd.texture = tex;
        cmd.firstIndex = first;
        cmd.indexCount = b.indexCount;
        cmd.clip = v.clip;
        cmd.alphaTexture = b.alphaTexture;
        list.commands.push_back(cmd);
    }
}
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
    // A copy (kept between frames): a layout could enable a canvas.
    static std::vector<Canvas*> canvases;
    canvases.assign(Canvas::all().begin(), Canvas::all().end());
    for (Canvas* c : canvases) {
        if (!c->alive() || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        c->RefreshRoot();
        LayoutNode(c->transform());
    }
}

std::span<const UIDrawList> UISystem::BuildDrawLists() {
    ForceLayout();
    static std::vector<detail::CanvasLayer> layers;
    detail::CollectLayers(layers);
    _used = 0;
    for (const auto& layer : layers) {
        if (layer.worldSpace && !layer.hasCamera) continue;
        if (_used == _lists.size()) _lists.emplace_back();
        UIDrawList& list = _lists[_used];
        list.Clear();
        list.sortingOrder = layer.sortingOrder;
        detail::WalkLayer(layer, [&](const detail::GraphicVisit& v) { Append(list, layer, v); });
        if (!list.commands.empty()) ++_used;
    }
    return drawLists();
}

void UISystem::OnFrameBegin() { EventSystem::Process(); }
void UISystem::OnRender() {
    BuildDrawLists();
    Renderer& r = Renderer::Get();
    for (const UIDrawList& l : drawLists()) r.SubmitUI(l);
}
void UISystem::OnShutdown() {
    _attached = nullptr;
    EventSystem::Reset();
}

}  // namespace engine
