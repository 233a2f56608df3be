#pragma once
// KeptCopies: copies of templates made once and used again, instead of built anew each time
// (a template is a whole object tree: colliders, looks, particle systems; building one in the
// middle of a fight costs dozens of allocations in one frame). A kept copy sleeps (inactive)
// between uses. Taken again, it is put back as the template built it (parents, poses, what is
// shown, layers, enabled flags, bodies at rest, particles cleared, and what each Reusable
// component restores itself) and wakes like a new copy: Awake, OnEnable and Start, in the order
// its components were made. When no copy of a template is ready, one is made then and kept too.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace gameplay {

class KeptCopies {
public:
    // What a component of a kept copy does to be used again.
    class Reusable {
    public:
        virtual ~Reusable() = default;
        // Right after the template built it, asleep: keep what the builder set and play changes.
        virtual void KeepBuilt() {}
        // Before the copy wakes again: back to how the builder left it.
        virtual void Rearm() = 0;
    };

    // Which templates can be kept (the others are made anew each time), and what to do with each
    // copy made, before it first wakes.
    std::function<bool(const engine::GameObject& root)> keepable;
    std::function<void(engine::GameObject& root)> made;

    // Makes sleeping copies of the template until `count` are ready.
    void Prepare(std::string_view path, int count = 1);
    // A copy of the template at the pose, woken as a new one: a kept one, or one made anew for a
    // template that cannot be kept. Null (and a warning) for a path that is not a template.
    engine::GameObject* Take(std::string_view path, const engine::Vector3& position, const engine::Quaternion& rotation);
    // The same below `parent`, at the pose the template built it at (as Instantiate with a parent).
    engine::GameObject* Take(std::string_view path, engine::Transform* parent);
    // Puts a copy back to sleep until it is taken again; false for an object not kept here.
    bool Park(engine::GameObject& root);
    // Destroys the sleeping copies; those out are forgotten (they end as copies made anew).
    void Clear();

    // Copies of the template made here and not gone, asleep or out.
    int alive(std::string_view path) const;
    // A copy of the template made here (asleep or out), to read what its builder set; null when none.
    const engine::GameObject* anyCopy(std::string_view path) const;

    int copies() const { return static_cast<int>(_copies.size()); }
    int ready(std::string_view path) const;
    // Whether copies of the template were made here (or it was found unfit to keep).
    bool knows(std::string_view path) const;

private:
    struct Part {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Transform> parent;
        engine::Vector3 position{0};
        engine::Quaternion rotation{1, 0, 0, 0};
        engine::Vector3 scale{1};
        bool active = true;
        int layer = 0;
    };
    struct Copy {
        std::string path;
        std::size_t key = 0;  // the path's hash
        engine::Ref<engine::GameObject> root;
        std::vector<Part> parts;                           // the root first, then its subtree
        std::vector<engine::Ref<engine::Component>> made;  // in the order they were made
        std::vector<bool> enabled;                         // per component, as built
        bool out = false;                                  // woken and not parked since
    };

    struct Place {
        engine::Vector3 position{0};
        engine::Quaternion rotation{1, 0, 0, 0};
        engine::Transform* parent = nullptr;  // when set, below it at the built pose instead
    };

    Copy* Make(std::string_view path);
    bool Ready(const Copy& c) const;
    engine::GameObject* TakeKept(std::string_view path, const Place& at);
    void Wake(Copy& c, const Place& at);

    std::vector<Copy> _copies;
    std::vector<std::string> _notKept;         // templates made anew each time
    engine::Ref<engine::GameObject> _nursery;  // inactive: copies are built below it
};

}  // namespace gameplay
