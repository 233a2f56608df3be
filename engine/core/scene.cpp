/*
 * Queues scene loads and swaps the active scene at one point in the frame. LoadScene and
 * LoadSceneAsync check the name against the registry and append a request; ProcessLoads later
 * picks one request, destroys the old scene's objects and runs the registered builder on a new
 * scene. Registry, queue and both scenes sit in one shared state, so a scene has to be registered
 * before it is requested. No locking is done here.
 */
#include "engine/core/scene.hpp"

#include <map>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/detail/runtime.hpp"
#include "engine/core/time.hpp"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : _objects)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

namespace {
struct Registration {
    int buildIndex;
    SceneManager::Builder builder;
};
// The operation is shared with the caller, who can go on polling it after the request has left the
// queue.
struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;  // null for LoadScene
    long requestedFrame;
};
struct SceneState {
    std::map<std::string, Registration, std::less<>> registry;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::vector<PendingLoad> pending;
    // Both scenes exist from the start, so GetActiveScene can dereference its pointer before any
    // load.
    SceneState() {
        active = std::make_unique<Scene>();
        persistent = std::make_unique<Scene>();
    }
};
// Built on the first call, so registrations made during static initialisation find it ready.
SceneState& S() {
    static SceneState s;
    return s;
}
}  // namespace

}  // namespace engine

// Scene's fields are private; these helpers are SceneManager's friends by way of its members.
namespace engine {

// Registering a name again replaces its index and builder.
void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
    S().registry[std::move(name)] = {buildIndex, std::move(builder)};
}

bool SceneManager::IsRegistered(std::string_view name) { return S().registry.find(name) != S().registry.end(); }

// An empty result means no match. Negative indices never match, and if two scenes share an index,
// the first in name order is found.
static std::string NameOfIndex(int index) {
    for (auto& [name, reg] : S().registry)
        if (reg.buildIndex == index && index >= 0) return name;
    return {};
}

void SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been registered", name);
        return;
    }
    S().pending.push_back({std::string(name), nullptr, Time::frameCount()});
}

void SceneManager::LoadScene(int buildIndex) {
    std::string name = NameOfIndex(buildIndex);
    if (name.empty()) {
        Log::Error("Scene with build index {} couldn't be loaded because it has not been registered", buildIndex);
        return;
    }
    LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been registered", name);
        // A failed request comes back already done and is not queued, so its completed event is
        // not raised from here.
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    S().pending.push_back({std::string(name), op, Time::frameCount()});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    std::string name = NameOfIndex(buildIndex);
    if (name.empty()) {
        Log::Error("Scene with build index {} couldn't be loaded because it has not been registered", buildIndex);
        auto op = std::make_shared<AsyncOperation>();
        op->isDone = true;
        return op;
    }
    return LoadSceneAsync(name);
}

Scene& SceneManager::GetActiveScene() { return *S().active; }
Scene& SceneManager::persistentScene() {
    auto& p = *S().persistent;
    if (p._name.empty()) p._name = "DontDestroyOnLoad";
    p._loaded = true;
    return p;
}
bool SceneManager::loading() { return !S().pending.empty(); }

static void DestroyScene(Scene& scene) {
    // The roots are a separate list, so the loop doesn't depend on the scene's own object list
    // staying unchanged.
    for (GameObject* root : scene.GetRootGameObjects()) Runtime::DestroyNow(root);
}

void SceneManager::ProcessLoads() {
    auto& st = S();
    if (st.pending.empty()) return;
    // A load asked for this frame completes now if synchronous, next frame if asynchronous; the
    // latest request wins when several are due together.
    const long frame = Time::frameCount();
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(st.pending.size()); ++i) {
        auto& p = st.pending[static_cast<std::size_t>(i)];
        if (!p.op || frame > p.requestedFrame) chosen = i;
    }
    if (chosen < 0) {
        for (auto& p : st.pending)
            if (p.op) p.op->progress = 0.5f;
        return;
    }
    // Everything up to the chosen request is settled with it. With async A, sync B and async C all
    // requested in frame 10, B is built in frame 10, A's operation finishes along with it, and C
    // waits for frame 11.
    std::vector<PendingLoad> done(st.pending.begin(), st.pending.begin() + chosen + 1);
    st.pending.erase(st.pending.begin(), st.pending.begin() + chosen + 1);
    PendingLoad load = done.back();

    DestroyScene(*st.active);
    auto& reg = st.registry.find(load.name)->second;
    auto scene = std::make_unique<Scene>();
    scene->_name = load.name;
    scene->_buildIndex = reg.buildIndex;
    // Made active before the builder runs, so GetActiveScene already returns the new scene there,
    // with isLoaded still false.
    st.active = std::move(scene);
    {
        Runtime::ConstructScope scope;
        reg.builder(*st.active);
    }
    st.active->_loaded = true;
    for (auto& p : done)
        if (p.op) {
            p.op->isDone = true;
            p.op->progress = 1;
        }
    // Raised after the operations are marked done. The finished requests have left the queue, so a
    // handler may request another load, which waits for the next ProcessLoads.
    sceneLoaded.Raise(*st.active);
    for (auto& p : done)
        if (p.op) p.op->completed.Raise();
}

void SceneManager::Reset() {
    auto& st = S();
    DestroyScene(*st.active);
    DestroyScene(*st.persistent);
    Runtime::ProcessDestroys();
    // Queue and registry are emptied together, because ProcessLoads looks up a queued name without
    // checking that it is found.
    st.pending.clear();
    st.registry.clear();
    st.active = std::make_unique<Scene>();
    sceneLoaded.Clear();
}

}  // namespace engine
