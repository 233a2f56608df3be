#pragma once
// Templates: a builder function registered under a resource path ("Skills/skill_1001"). The
// builder fills a fresh root object; Instantiate runs it inside a construction scope, so every
// component of the template wakes (Awake, OnEnable) only once the whole template is built.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"

namespace engine {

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
// Builds an object from a one-off builder, with the same wake-up rules as a template.
GameObject& Build(std::string name, const std::function<void(GameObject&)>& builder, Transform* parent = nullptr);

}  // namespace engine
