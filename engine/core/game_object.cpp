#include "engine/core/game_object.hpp"

#include <algorithm>

#include "engine/core/detail/frame_pool.hpp"
#include "engine/core/log.hpp"
#include "engine/core/detail/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace engine {
namespace {
// A vector lent for the length of a call and taken back, with its room, when the call ends, so a
// destroy, the end of a construction or a batch of starts in the middle of a battle allocates
// nothing once warm. A call made from inside another one's callbacks borrows a vector of its own.
template <class T>
class Scratch {
public:
    Scratch() {
        if (!Spares().empty()) {
            _v = std::move(Spares().back());
            Spares().pop_back();
        }
    }
    ~Scratch() {
        _v.clear();
        Spares().push_back(std::move(_v));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::vector<T>& operator*() { return _v; }
    std::vector<T>* operator->() { return &_v; }

private:
    // Never destroyed: scenes may be torn down while statics are.
    static std::vector<std::vector<T>>& Spares() {
        static auto* spares = new std::vector<std::vector<T>>();
        return *spares;
    }
    std::vector<T> _v;
};

}  // namespace

// ---- Component ----

Component::~Component() = default;

const std::string& Component::name() const { return _gameObject->name(); }
const std::string& Component::tag() const { return _gameObject->tag(); }
bool Component::CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }
bool Component::isActiveAndEnabled() const { return _enabled && _gameObject->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (_isTransform || enabled == _enabled) return;
    _enabled = enabled;
    if (!_gameObject->activeInHierarchy() || !alive()) return;
    if (enabled)
        Runtime::Activate(this);
    else
        Runtime::Deactivate(this);
}

void Component::SetResting(bool resting) { Runtime::SetResting(this, resting); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject->activeInHierarchy() || !alive()) {
        Log::Warning("cannot start a routine on '{}': the object is inactive", _gameObject->name());
        return RoutineScheduler::Start(this, Routine{});
    }
    return RoutineScheduler::Start(this, std::move(routine));
}
void Component::StopRoutine(const RoutineHandle& handle) { RoutineScheduler::Stop(handle); }
void Component::StopAllRoutines() { RoutineScheduler::StopAll(this); }

std::uint32_t detail::NextComponentTypeIndex() {
    static std::uint32_t next = 0;
    return ++next;
}

// ---- GameObject ----

GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {}
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject().scene() : &SceneManager::GetActiveScene();
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject& go = *obj;
    scene->_objects.push_back(std::move(obj));
    auto t = std::make_unique<Transform>();
    t->_isTransform = true;
    t->_typeIndex = detail::ComponentTypeIndex<Transform>();
    t->_passes = 0;
    go._transform = t.get();
    go.Attach(std::move(t));
    if (parent) go._transform->SetParent(parent, false);
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->_gameObject = this;
    c->_transform = _transform;
    Component* raw = c.get();
    _components.push_back(std::move(c));
    Runtime::Added(raw);
}

void GameObject::SetLayer(int layer) {
    layer = std::clamp(layer, 0, 31);
    if (layer == _layer) return;
    _layer = layer;
    _transform->NotifyWatchers();  // physics filters by layer
}
void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : _transform->children()) c->gameObject().SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Transform* p = _transform->parent();
    RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

namespace {
// What RefreshActive walks over, copied as the lists stood when it started (callbacks may add
// components or re-parent children). One stack shared by the nested calls, each using the part
// above where its caller's ended, so deactivating a tree allocates nothing once it has grown.
detail::PoolVector<Object*>& ActivationScratch() {
    static detail::PoolVector<Object*> s;
    return s;
}
}  // namespace

void GameObject::RefreshActive(bool parentActive) {
    detail::PoolVector<Object*>& scratch = ActivationScratch();
    bool now = parentActive && _activeSelf;
    if (now != _activeInHierarchy) {
        _activeInHierarchy = now;
        if (_transform->layoutInput()) Transform::LayoutChanged();
        const std::size_t base = scratch.size();
        for (auto& c : _components) scratch.push_back(c.get());
        const std::size_t end = scratch.size();
        for (std::size_t i = base; i < end; ++i) {
            auto* c = static_cast<Component*>(scratch[i]);
            if (!c->alive()) continue;
            if (now)
                Runtime::Activate(c);
            else {
                RoutineScheduler::StopAll(c);
                Runtime::Deactivate(c);
            }
        }
        scratch.resize(base);
    }
    const std::size_t base = scratch.size();
    for (Transform* k : _transform->children()) scratch.push_back(k);
    const std::size_t end = scratch.size();
    for (std::size_t i = base; i < end; ++i) {
        auto* k = static_cast<Transform*>(scratch[i]);
        if (k->alive()) k->gameObject().RefreshActive(_activeInHierarchy);
    }
    scratch.resize(base);
}

void GameObject::MoveToScene(GameObject& obj, Scene* scene) {
    if (!scene || obj._scene == scene) return;
    Scene* from = obj._scene;
    auto it = std::find_if(from->_objects.begin(), from->_objects.end(), [&](auto& p) { return p.get() == &obj; });
    if (it != from->_objects.end()) {
        scene->_objects.push_back(std::move(*it));
        from->_objects.erase(it);
    }
    obj._scene = scene;
    for (Transform* c : obj._transform->children()) MoveToScene(c->gameObject(), scene);
}

std::vector<Component*>& GameObject::AllComponents() {
    static std::vector<Component*> all;
    return all;
}

static GameObject* FindIn(Scene& s, std::string_view nameOrPath) {
    for (GameObject* root : s.GetRootGameObjects()) {
        if (!root->activeInHierarchy() || root->destroyRequested()) continue;
        auto slash = nameOrPath.find('/');
        if (slash != std::string_view::npos) {
            if (root->name() != nameOrPath.substr(0, slash)) continue;
            Transform* t = root->transform().Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    std::string_view p = nameOrPath;
    if (p.front() == '/') p.remove_prefix(1);
    Scene* scenes[] = {&SceneManager::GetActiveScene(), &SceneManager::persistentScene()};
    if (p.find('/') != std::string_view::npos) {
        for (Scene* s : scenes)
            if (auto* g = FindIn(*s, p)) return g;
        return nullptr;
    }
    for (Scene* s : scenes)
        for (auto& o : s->_objects)
            if (o->_name == p && o->_activeInHierarchy && !o->destroyRequested() && o->alive()) return o.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Scene* scenes[] = {&SceneManager::GetActiveScene(), &SceneManager::persistentScene()};
    for (Scene* s : scenes)
        for (auto& o : s->_objects)
            if (o->_tag == tag && o->_activeInHierarchy && !o->destroyRequested()) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Scene* scenes[] = {&SceneManager::GetActiveScene(), &SceneManager::persistentScene()};
    for (Scene* s : scenes)
        for (auto& o : s->_objects)
            if (o->_tag == tag && o->_activeInHierarchy && !o->destroyRequested()) out.push_back(o.get());
    return out;
}

// ---- destruction ----

namespace {
struct PendingDestroy {
    Ref<Object> target;
    bool isObject;
    float due;
};
std::vector<PendingDestroy>& Pending() {
    static std::vector<PendingDestroy> p;
    return p;
}
}  // namespace

void Destroy(GameObject* obj, float delay) { Runtime::RequestDestroy(obj, delay); }
void Destroy(Component* c, float delay) { Runtime::RequestDestroy(c, delay); }

void Runtime::RequestDestroy(GameObject* obj, float delay) {
    if (IsNull(obj)) return;
    if (delay <= 0) MarkRequested(*obj);
    Pending().push_back({Ref<Object>(obj), true, Time::time() + std::max(delay, 0.0f)});
}

void Runtime::RequestDestroy(Component* c, float delay) {
    if (IsNull(c)) return;
    if (c->_isTransform) {
        Log::Warning("a Transform cannot be destroyed on its own; destroy '{}' instead", c->name());
        return;
    }
    if (delay <= 0) {
        c->_destroyRequested = true;
        if (c->transform().layoutInput()) Transform::LayoutChanged();
    }
    Pending().push_back({Ref<Object>(c), false, Time::time() + std::max(delay, 0.0f)});
}

void Runtime::MarkRequested(GameObject& go) {
    go._destroyRequested = true;
    if (go._transform->layoutInput()) Transform::LayoutChanged();
    for (Transform* c : go.transform().children()) MarkRequested(c->gameObject());
}

void DontDestroyOnLoad(GameObject& obj) {
    GameObject& root = obj.transform().root()->gameObject();
    GameObject::MoveToScene(root, &SceneManager::persistentScene());
}

// ---- Runtime ----

namespace {
int g_constructDepth = 0;
std::vector<Ref<Component>> g_awakeQueue;
std::vector<Component*> g_startQueue;
bool g_componentsRemoved = false;
// The components of each per-frame pass (those whose type overrides it), in creation order like
// the list of all components, so a pass visits only components that do something in it. Of those,
// `ready` holds the ones that can run now (started, enabled, not resting), so a pass does not touch
// the switched-off or resting ones at all; any change to who can run marks the list stale, and the
// next pass builds `ready` again.
struct PassList {
    std::vector<Component*> all;
    std::vector<std::uint32_t> ready;  // indices into `all`, ascending
    bool stale = true;
};
PassList g_passLists[3];
// What a fight's new peaks take from the frame pool (routine frames, grown lists, Bullet's solver
// arrays) is a few kilobytes; this leaves a wide margin.
constexpr std::size_t kSpareAfterStarts = 64 * 1024;
constexpr std::uint8_t kPassBit[3] = {detail::kFixedUpdatePass, detail::kUpdatePass, detail::kLateUpdatePass};

// Who can run in the passes `c` takes part in may have changed.
void PassesChanged(std::uint8_t passes) {
    for (int p = 0; p < 3; ++p)
        if (passes & kPassBit[p]) g_passLists[p].stale = true;
}
}  // namespace

void Runtime::Added(Component* c) {
    GameObject::AllComponents().push_back(c);
    for (int p = 0; p < 3; ++p)
        if (c->_passes & kPassBit[p]) g_passLists[p].all.push_back(c);
    if (!c->gameObject().activeInHierarchy()) return;
    if (g_constructDepth > 0) {
        c->_pendingAwake = true;
        g_awakeQueue.emplace_back(c);
        return;
    }
    Activate(c);
}

void Runtime::Awaken(Component* c) {
    if (c->_awoken) return;
    c->_awoken = true;
    c->_pendingAwake = false;
    c->Awake();
}

void Runtime::Activate(Component* c) {
    if (c->_pendingAwake) return;  // the construction scope will wake it
    if (!c->_awoken) Awaken(c);
    if (!c->alive() || c->_destroyRequested) return;
    if (c->_enabled && !c->_enableSent && c->gameObject().activeInHierarchy()) {
        c->_enableSent = true;
        PassesChanged(c->_passes);
        c->OnEnable();
        QueueStart(c);
    }
}

void Runtime::Deactivate(Component* c) {
    if (c->_enableSent) {
        c->_enableSent = false;
        PassesChanged(c->_passes);
        c->OnDisable();
    }
}

void Runtime::QueueStart(Component* c) {
    if (!c->_started) g_startQueue.push_back(c);
}

void Runtime::Rewake(Component* c) {
    if (!c || !c->alive() || c->_enableSent || c->_destroyRequested || g_constructDepth == 0) return;
    c->_awoken = false;
    c->_started = false;
    c->_pendingAwake = true;
    g_awakeQueue.emplace_back(c);
}

void Runtime::BeginConstruct() { ++g_constructDepth; }
void Runtime::EndConstruct() {
    if (--g_constructDepth > 0) return;
    Scratch<Ref<Component>> scratch;  // the queue keeps its room for the next construction
    std::vector<Ref<Component>>& queue = *scratch;
    std::swap(queue, g_awakeQueue);
    for (auto& r : queue)
        if (Component* c = r.get()) c->_pendingAwake = false;
    for (auto& r : queue) {
        Component* c = r.get();
        if (!c || !c->gameObject().activeInHierarchy()) continue;
        Activate(c);
    }
}

void Runtime::RunPendingStarts() {
    if (g_startQueue.empty()) return;
    while (!g_startQueue.empty()) {
        Scratch<Component*> scratch;  // the queue keeps its room for the next starts
        std::vector<Component*>& batch = *scratch;
        std::swap(batch, g_startQueue);
        for (Component* c : batch) {
            // Entries may point at components destroyed since: check against the live list's flags.
            // A component whose object is going away (a second singleton that destroyed its own
            // object in Awake) never starts, as it would not once its destroy had been processed.
            if (c->_started || !c->_enableSent || c->_destroyRequested || c->gameObject().destroyRequested()) continue;
            c->_started = true;
            PassesChanged(c->_passes);
            c->Start();
        }
    }
    // Starting is what a scene's build (and the set-up its Start calls make) ends with: room for
    // the blocks a fight asks for later is made now, not in the middle of it.
    detail::FramePool::KeepSpare(kSpareAfterStarts);
}

bool Runtime::Runnable(const Component* c) { return c && c->_started && c->_enableSent && !c->_resting; }

void Runtime::SetResting(Component* c, bool resting) {
    if (c->_resting == resting) return;
    c->_resting = resting;
    PassesChanged(c->_passes);
}

// The same calls in the same order as walking every component of the pass and calling those that
// can run at the moment they are reached; components added during the pass wait for the next.
template <class F>
void Runtime::Pass(int pass, F&& call) {
    PassList& list = g_passLists[pass];
    if (list.stale) {
        // Room for every component of the pass, so that more of them waking up mid-fight than
        // ever before takes nothing from the heap.
        if (list.ready.capacity() < list.all.size()) list.ready.reserve(list.all.capacity());
        list.ready.clear();
        for (std::size_t i = 0; i < list.all.size(); ++i)
            if (Runnable(list.all[i])) list.ready.push_back(static_cast<std::uint32_t>(i));
        list.stale = false;
    }
    const std::size_t n = list.all.size();
    const std::size_t ready = list.ready.size();
    for (std::size_t k = 0; k < ready; ++k) {
        const std::size_t i = list.ready[k];
        call(list.all[i]);
        if (!list.stale) continue;
        // The call changed who can run: the rest of the pass asks every component after this one.
        for (std::size_t j = i + 1; j < n; ++j)
            if (Component* c = list.all[j]; Runnable(c)) call(c);
        return;
    }
}

void Runtime::FixedUpdate() { Pass(0, [](Component* c) { c->FixedUpdate(); }); }
void Runtime::Update() { Pass(1, [](Component* c) { c->Update(); }); }
void Runtime::LateUpdate() { Pass(2, [](Component* c) { c->LateUpdate(); }); }

void Runtime::SendApplicationPause(bool paused) {
    auto& all = GameObject::AllComponents();
    const std::size_t n = all.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = all[i]; c && c->_enableSent) c->OnApplicationPause(paused);
}

std::size_t Runtime::componentCount() {
    std::size_t n = 0;
    for (Component* c : GameObject::AllComponents()) n += c ? 1 : 0;
    return n;
}

namespace {
constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

// Where `match` holds in `list`, looking outwards from `from` both ways at once; kNowhere when
// nowhere. A scene or an object tree goes in about the order it was made, so what one removal
// looks for next is usually close to what the last one found, and a whole battle's teardown does
// not search its lists once per object and component.
template <class List, class Match>
std::size_t FindNear(const List& list, std::size_t from, Match&& match) {
    const std::size_t n = list.size();
    if (n == 0) return kNowhere;
    from = std::min(from, n - 1);
    for (std::size_t d = 0; from + d < n || d < from; ++d) {
        if (from + d < n && match(list[from + d])) return from + d;
        if (d < from && match(list[from - d - 1])) return from - d - 1;
    }
    return kNowhere;
}

void ClearEntry(std::vector<Component*>& list, const Component* c, std::size_t& from) {
    const std::size_t i = FindNear(list, from, [c](const Component* k) { return k == c; });
    if (i == kNowhere) return;
    list[i] = nullptr;
    from = i + 1;
}
std::size_t g_forgetFrom[4] = {};  // per list: every component, then the three passes
std::size_t g_objectFrom = 0;      // in the scenes' object lists
}  // namespace

void Runtime::Forget(Component* c) {
    ClearEntry(GameObject::AllComponents(), c, g_forgetFrom[3]);
    for (int p = 0; p < 3; ++p) {
        if (!(c->_passes & kPassBit[p])) continue;
        auto& list = g_passLists[p];
        list.stale = true;
        ClearEntry(list.all, c, g_forgetFrom[p]);
    }
    std::erase(g_startQueue, c);
    g_componentsRemoved = true;
}

namespace {
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* c : go.transform().children()) CollectSubtree(c->gameObject(), out);
}
}  // namespace

void Runtime::DestroyNow(Component* c) {
    if (IsNull(c)) return;
    c->_destroyRequested = true;
    RoutineScheduler::StopAll(c);
    Deactivate(c);
    if (c->_awoken) c->OnDestroy();
    c->MarkDead();
    Forget(c);
    auto& comps = c->_gameObject->_components;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

void Runtime::DestroyNow(GameObject* obj) {
    if (IsNull(obj)) return;
    Scratch<GameObject*> scratch;
    std::vector<GameObject*>& subtree = *scratch;
    CollectSubtree(*obj, subtree);
    for (GameObject* g : subtree) {
        g->_destroyRequested = true;
        if (g->_transform->layoutInput()) Transform::LayoutChanged();
    }
    // Disable and stop everything first, then tell every component it is going.
    for (GameObject* g : subtree)
        for (auto& c : g->_components) {
            RoutineScheduler::StopAll(c.get());
            Deactivate(c.get());
        }
    for (GameObject* g : subtree)
        for (auto& c : g->_components)
            if (c->_awoken && c->alive()) {
                c->_destroyRequested = true;
                c->OnDestroy();
            }
    if (Transform* p = obj->transform().parent()) p->RemoveChild(&obj->transform());
    obj->transform()._parent = nullptr;
    for (GameObject* g : subtree) {
        for (auto& c : g->_components) {
            c->MarkDead();
            Forget(c.get());
        }
        g->MarkDead();
    }
    // Out of the scenes' lists, each list closed up once, and then deleted in the subtree's order.
    Scratch<std::unique_ptr<GameObject>> dying;
    Scene* scenes[4] = {};
    std::size_t sceneCount = 0;
    bool moreScenes = false;
    for (GameObject* g : subtree) {
        auto& objs = g->_scene->_objects;
        const std::size_t i = FindNear(objs, g_objectFrom, [g](const auto& p) { return p.get() == g; });
        if (i == kNowhere) continue;
        dying->push_back(std::move(objs[i]));
        g_objectFrom = i + 1;
        if (std::find(scenes, scenes + sceneCount, g->_scene) != scenes + sceneCount) continue;
        if (sceneCount < std::size(scenes))
            scenes[sceneCount++] = g->_scene;
        else
            moreScenes = true;
    }
    for (std::size_t k = 0; k < sceneCount; ++k) std::erase(scenes[k]->_objects, nullptr);
    if (moreScenes)
        for (GameObject* g : subtree) std::erase(g->_scene->_objects, nullptr);
    for (auto& g : *dying) g.reset();
}

void Runtime::ProcessDestroys() {
    auto& pending = Pending();
    if (!pending.empty()) {
        const float now = Time::time();
        Scratch<PendingDestroy> due;
        std::erase_if(pending, [&](PendingDestroy& p) {
            if (!p.target) return true;
            if (p.due > now) return false;
            due->push_back(p);
            return true;
        });
        for (auto& p : *due) {
            Object* o = p.target.get();
            if (!o) continue;
            if (p.isObject)
                DestroyNow(static_cast<GameObject*>(o));
            else
                DestroyNow(static_cast<Component*>(o));
        }
    }
    if (g_componentsRemoved) {
        std::erase(GameObject::AllComponents(), nullptr);
        for (auto& list : g_passLists) {
            std::erase(list.all, nullptr);
            list.stale = true;
        }
        g_componentsRemoved = false;
    }
}

}  // namespace engine
