#pragma once
// GameObject: a named thing in a scene with a tag, a layer, an active flag, a Transform and
// components. Objects are owned by their scene; everything else refers to them through Ref<T>.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an object in the active scene (or in its parent's scene), active, at the origin.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() const { return *_transform; }
    Scene* scene() const { return _scene; }

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto c = std::unique_ptr<T>(new T(std::forward<A>(args)...));
        T& ref = *c;
        Component& base = ref;
        base._typeIndex = detail::ComponentTypeIndex<T>();
        base._passes = PassesOf<T>();
        base._messages = MessagesOf<T>();
        Attach(std::move(c));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get()); t && c->alive()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get()); t && c->alive()) out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Searches this object, then its children depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : _transform->children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (Transform* child : _transform->children())
            child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // Searches this object, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = _transform; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Active objects in every loaded scene: by name, or by a path from a root ("Canvas/Panel/OK").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Everything below is the engine's own plumbing.
    static std::vector<Component*>& AllComponents();

private:
    // A pass is skipped for types that do not override it. Naming &T::Update from here finds
    // Component's own (protected, but GameObject is its friend) unless T or a class between
    // declares one; an override that is not public cannot be named, which also reads as
    // "overrides".
// True unless `&T::name` names exactly Component's own `Sig` (a name that cannot be formed reads
// as true too).
#define SB_OVERRIDES(T, name, Sig) (!requires { requires std::is_same_v<decltype(&T::name), Sig>; })
    template <class T>
    static constexpr std::uint8_t PassesOf() {
        using Pass = void (Component::*)();
        return static_cast<std::uint8_t>((SB_OVERRIDES(T, FixedUpdate, Pass) ? detail::kFixedUpdatePass : 0) |
                                         (SB_OVERRIDES(T, Update, Pass) ? detail::kUpdatePass : 0) |
                                         (SB_OVERRIDES(T, LateUpdate, Pass) ? detail::kLateUpdatePass : 0));
    }
    // The same for the physics messages: a type that overrides none of a kind is not sent that kind.
    template <class T>
    static constexpr std::uint8_t MessagesOf() {
        using OnTrigger = void (Component::*)(Collider&);
        using OnCollision = void (Component::*)(const Collision&);
        const bool trigger = SB_OVERRIDES(T, OnTriggerEnter, OnTrigger) || SB_OVERRIDES(T, OnTriggerStay, OnTrigger) ||
                             SB_OVERRIDES(T, OnTriggerExit, OnTrigger);
        const bool collision = SB_OVERRIDES(T, OnCollisionEnter, OnCollision) ||
                               SB_OVERRIDES(T, OnCollisionStay, OnCollision) ||
                               SB_OVERRIDES(T, OnCollisionExit, OnCollision);
        return static_cast<std::uint8_t>((trigger ? detail::kTriggerMessages : 0) |
                                         (collision ? detail::kCollisionMessages : 0));
    }
#undef SB_OVERRIDES

    friend class Runtime;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject&);
    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);
    static void MoveToScene(GameObject& obj, Scene* scene);  // with its descendants

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

// Deferred to the end of the frame (or `delay` seconds of game time later). Destroying an object
// destroys its children; a null or already destroyed target is ignored.
void Destroy(GameObject* obj, float delay = 0);
void Destroy(Component* component, float delay = 0);
inline void Destroy(GameObject& obj, float delay = 0) { Destroy(&obj, delay); }
// Moves the object's root (and so the object) into the persistent scene that survives loads.
void DontDestroyOnLoad(GameObject& obj);

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (Component* c : AllComponents()) {
        if (!c || !c->alive() || c->destroyRequested()) continue;
        if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
        if (auto* t = ComponentCast<T>(c)) return t;
    }
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Component* c : AllComponents()) {
        if (!c || !c->alive() || c->destroyRequested()) continue;
        if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
        if (auto* t = ComponentCast<T>(c)) out.push_back(t);
    }
    return out;
}

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return _gameObject->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const { return _gameObject->GetComponentsInChildren<T>(inc); }

template <class T>
bool Singleton<T>::ClaimInstance() {
    if (Instance && Instance != static_cast<T*>(this)) {
        Destroy(&gameObject());
        return false;
    }
    Instance = static_cast<T*>(this);
    return true;
}

}  // namespace engine
