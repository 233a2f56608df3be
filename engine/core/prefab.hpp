#pragma once
// Templates: a builder function registered under a resource path ("Skills/skill_1001"). The
// builder fills a fresh root object; Instantiate runs it inside a construction scope, so every
// component of the template wakes (Awake, OnEnable) only once the whole template is built.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"

namespace engine {

class Component;
class GameObject;
class Transform;

class Prefabs {
public:
    using Builder = std::function<void(GameObject& root)>;
    static void Register(std::string path, Builder builder);
    static bool Has(std::string_view path);
    static void Clear();
};

// The root is named after the last part of the path. A path that was never registered gives null
// and a warning line.
GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Wakes a kept copy of a template (inactive since it was built or last used) again as Instantiate
// wakes a new one: while this lives the copy is placed and switched on; when it ends, the
// components given to Rewake (all of the copy's, in the order they were made) get Awake, OnEnable
// and then, at the next starts, Start.
class Reinstantiation {
public:
    Reinstantiation();
    ~Reinstantiation();
    Reinstantiation(const Reinstantiation&) = delete;
    Reinstantiation& operator=(const Reinstantiation&) = delete;
    void Rewake(Component* c);
};

// Builds an object from a one-off builder, with the same wake-up rules as a template.
GameObject& Build(std::string name, const std::function<void(GameObject&)>& builder, Transform* parent = nullptr);

}  // namespace engine
