#pragma once
// The engine's object runtime: the per-frame passes over components, Start scheduling, deferred
// destruction and construction scopes. The frame loop (engine/app) drives it.
#include <cstddef>

namespace engine {

class Component;
class GameObject;

class Runtime {
public:
    static void RunPendingStarts();
    static void FixedUpdate();
    static void Update();
    static void LateUpdate();
    static void ProcessDestroys();
    static void SendApplicationPause(bool paused);

    // While a construction scope is open, new components wait with Awake/OnEnable until the
    // outermost scope closes, so a whole template is in place before any of it wakes up.
    static void BeginConstruct();
    static void EndConstruct();
    struct ConstructScope {
        ConstructScope() { BeginConstruct(); }
        ~ConstructScope() { EndConstruct(); }
    };

    // Inside a construction scope, for a component of an inactive object kept to be used again:
    // it wakes once more as a new one would (Awake, OnEnable, then Start) when the scope closes
    // with its object active, in the order of these calls.
    static void Rewake(Component* c);

    static std::size_t componentCount();
    static void DestroyNow(GameObject* obj);
    static void DestroyNow(Component* c);

private:
    friend class GameObject;
    friend class Component;
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*, float);
    static void Added(Component* c);
    static void Activate(Component* c);
    static void Deactivate(Component* c);
    static void Awaken(Component* c);
    static void QueueStart(Component* c);
    static void RequestDestroy(GameObject* obj, float delay);
    static void RequestDestroy(Component* c, float delay);
    static void MarkRequested(GameObject& go);
    static void Forget(Component* c);
    static bool Runnable(const Component* c);
    static void SetResting(Component* c, bool resting);
    template <class F>
    static void Pass(int pass, F&& call);
};

}  // namespace engine
