#pragma once
// SkillPool: a fighter's skill objects, made before the fight and used again on every fire. Making
// a skill object builds a whole template (objects, colliders, looks, particle systems); doing it
// in the middle of a fight costs dozens of allocations in one frame. A kept copy sleeps (inactive)
// between uses; taken again, it is put back as the template built it and wakes like a new copy:
// Awake, OnEnable and Start in the order its components were made. A skill whose previous copy
// is still out gets another copy, made then and kept too.
//
// A copy's parts must stay below it for it to be kept: templates with parts that go off to live
// on their user (Skill_Invisible, Skill_SteelTitan) are made anew each time, as before.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace gameplay {

class SkillPool : public engine::Component {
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

    // Makes a sleeping copy of the template, unless one is ready.
    void Prepare(std::string_view path);
    // A copy of the template at the pose, woken as a new one; null (and a warning) for a path that
    // is not a template.
    engine::GameObject* Take(std::string_view path, const engine::Vector3& position, const engine::Quaternion& rotation);
    // Puts a copy of this pool to sleep until it is taken again (its Skill calls it where a copy
    // made anew is destroyed); false for an object this pool does not keep.
    bool Park(engine::GameObject& root);

    int copies() const { return static_cast<int>(_copies.size()); }
    int ready(std::string_view path) const;

protected:
    void OnDestroy() override;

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
        engine::Ref<engine::GameObject> root;
        std::vector<Part> parts;                         // the root first, then its subtree
        std::vector<engine::Ref<engine::Component>> made;  // in the order they were made
        std::vector<bool> enabled;                       // per component, as built
        bool out = false;                                // woken and not parked since
    };

    Copy* Make(std::string_view path);
    bool Ready(const Copy& c) const;
    void Wake(Copy& c, const engine::Vector3& position, const engine::Quaternion& rotation);
    static bool Keepable(const engine::GameObject& root);

    std::vector<Copy> _copies;
    std::vector<std::string> _notKept;  // templates made anew each time
    engine::Ref<engine::GameObject> _nursery;  // inactive: copies are built below it
};

}  // namespace gameplay
