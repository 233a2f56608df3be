/*
 * Keeps builder functions by path and runs them on fresh root objects. Each build happens inside a
 * Runtime construction scope that opens before the root is created and closes on return, which
 * holds back the waking of its components until the builder is done.
 */
#include "engine/core/prefab.hpp"

#include <map>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/detail/runtime.hpp"

namespace engine {
namespace {
// The transparent comparator std::less<> lets find take a string_view without making a string.
std::map<std::string, Prefabs::Builder, std::less<>>& Registry() {
    static std::map<std::string, Prefabs::Builder, std::less<>> r;
    return r;
}
}  // namespace

// Registering a path again replaces its builder.
void Prefabs::Register(std::string path, Builder builder) { Registry()[std::move(path)] = std::move(builder); }
bool Prefabs::Has(std::string_view path) { return Registry().find(path) != Registry().end(); }
void Prefabs::Clear() { Registry().clear(); }

Reinstantiation::Reinstantiation() { Runtime::BeginConstruct(); }
Reinstantiation::~Reinstantiation() { Runtime::EndConstruct(); }
void Reinstantiation::Rewake(Component* c) { Runtime::Rewake(c); }

GameObject& Build(std::string name, const std::function<void(GameObject&)>& builder, Transform* parent) {
    Runtime::ConstructScope scope;
    GameObject& root = GameObject::Create(std::move(name), parent);
    builder(root);
    return root;
}

GameObject* Instantiate(std::string_view path, Transform* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Warning("no template at '{}'", path);
        return nullptr;
    }
    auto slash = path.rfind('/');
    // "Skills/skill_1001" gives "skill_1001"; a path without a slash is used whole.
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return &Build(std::move(name), it->second, parent);
}

GameObject* Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Warning("no template at '{}'", path);
        return nullptr;
    }
    auto slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // Opened here instead of calling Build, so that the placement below still falls inside the
    // scope and components wake at their final position.
    Runtime::ConstructScope scope;
    GameObject& root = GameObject::Create(std::move(name), parent);
    it->second(root);
    root.transform().SetPositionAndRotation(position, rotation);
    return &root;
}

}  // namespace engine
