#pragma once
// Component: behaviour attached to a GameObject. The engine calls the hooks:
//   Awake        when created (or when its object is first activated)
//   OnEnable     each time it becomes active and enabled; OnDisable when it stops being so
//   Start        once, before its first FixedUpdate or Update
//   FixedUpdate  every physics step, before the step;  Update / LateUpdate every frame
//   OnDestroy    when destroyed (only if it was awoken)
//   OnApplicationPause(paused) when the application loses or regains the foreground
//   trigger and collision callbacks after each physics step
// Deactivating the object stops the component's routines; disabling the component does not.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component_type.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const { return *_transform; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Left out of the per-frame calls for now (see SetResting).
    bool resting() const { return _resting; }
    // Whether this component's type handles trigger (or collision) messages at all.
    bool handlesTriggerMessages() const { return _messages & detail::kTriggerMessages; }
    bool handlesCollisionMessages() const { return _messages & detail::kCollisionMessages; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    Component() = default;

    // Templated finders (GetComponent...) are defined in game_object.hpp.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // A component with nothing to do for a while (an effect that has finished) may rest: its
    // FixedUpdate, Update and LateUpdate are not called until it stops resting. Everything else
    // (enable, disable, routines, physics messages) goes on as usual.
    void SetResting(bool resting);

private:
    friend class GameObject;
    friend class Runtime;
    friend class PhysicsWorld;
    GameObject* _gameObject = nullptr;
    Transform* _transform = nullptr;  // the object's, which it keeps for life: read inline
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableSent = false;  // OnEnable was called and OnDisable is owed
    bool _pendingAwake = false;
    bool _isTransform = false;
    bool _resting = false;
    std::uint8_t _passes = detail::kAllPasses;  // the per-frame passes this type overrides
    std::uint8_t _messages = detail::kAllMessages;  // the physics messages this type overrides
    std::uint32_t _typeIndex = 0;               // see component_type.hpp; 0: unknown
    template <class T>
    friend T* ComponentCast(Component* c);
};

template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const std::uint32_t i = c->_typeIndex;
        if (i == 0) return dynamic_cast<T*>(c);
        // One table per asked-for type: for each concrete type, whether it is a T and where its T
        // part sits. The most derived type is fixed per index, and so is that offset. The table
        // has a fixed room, so the first question about a type in the middle of a fight allocates
        // nothing; a type past that room (or with an offset that does not fit) asks dynamic_cast.
        struct Answers {
            std::array<std::int8_t, detail::kCastTableRoom> known{};  // 0 not asked, 1 not a T, 2 a T
            std::array<std::int16_t, detail::kCastTableRoom> offset{};
        };
        static Answers cache;
        if (i >= detail::kCastTableRoom) return dynamic_cast<T*>(c);
        std::int8_t& k = cache.known[i];
        if (k == 0) {
            T* t = dynamic_cast<T*>(c);
            const std::ptrdiff_t off = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
            if (off < INT16_MIN || off > INT16_MAX) return t;
            k = t ? 2 : 1;
            cache.offset[i] = static_cast<std::int16_t>(off);
        }
        if (k == 1) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + cache.offset[i]);
    }
}

// The single-instance pattern: publish Instance when awoken, clear it when destroyed, and a second
// copy destroys its own object. Use from Awake: `if (!ClaimInstance()) return;`.
template <class T>
class Singleton : public Component {
public:
    static inline T* Instance = nullptr;

protected:
    bool ClaimInstance();
    void ReleaseInstance() {
        if (Instance == static_cast<T*>(this)) Instance = nullptr;
    }
    void OnDestroy() override { ReleaseInstance(); }
};

}  // namespace engine
