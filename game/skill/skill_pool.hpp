#pragma once
// SkillPool: a fighter's skill objects, made before the fight and used again on every fire (see
// KeptCopies), with the effects they show. A skill whose previous object is still out gets
// another copy, made then and kept too. Each fighter has its own copies.
//
// A part that goes off to live on its user (Skill_Invisible, Skill_SteelTitan) comes back below its
// copy when it ends; the copy is ready again once all its parts are back.
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "game/skill/kept_copies.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace gameplay {

class SkillPool : public engine::Component {
public:
    SkillPool();

    // Makes a sleeping copy of the skill template and of the effects it shows, unless one is ready.
    void Prepare(std::string_view path);
    // A copy of the template at the pose, woken as a new one; null (and a warning) for a path that
    // is not a template.
    engine::GameObject* Take(std::string_view path, const engine::Vector3& position, const engine::Quaternion& rotation);
    // The same for the prop a skill use shows on its user (below `at`).
    void PrepareProp(std::string_view path);
    engine::GameObject* TakeProp(std::string_view path, engine::Transform* at);
    // Puts a copy of this pool to sleep until it is taken again (its Skill or SkillProp calls it
    // where a copy made anew is destroyed); false for an object this pool does not keep.
    bool Park(engine::GameObject& root) { return _kept.Park(root) || _props.Park(root); }

    int copies() const { return _kept.copies(); }
    int ready(std::string_view path) const { return _kept.ready(path); }

protected:
    void OnDestroy() override {
        _kept.Clear();
        _props.Clear();
    }

private:
    KeptCopies _kept, _props;
    std::vector<int> _effectsFor;  // ids of the skills whose effects got their copies here
};

}  // namespace gameplay
