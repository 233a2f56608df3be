#pragma once
// SkillTrigger: a delayed blast. The skill stays harmless for triggerTime seconds after it appears,
// then becomes harmful with an effect and a sound, and hides the part that stood for the charge.
#include <string>

#include "engine/core/component.hpp"
#include "game/skill/kept_copies.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
}
namespace gameplay {
class Skill;
}

namespace skill {

class SkillTrigger : public engine::Component, public gameplay::KeptCopies::Reusable {
public:
    engine::Ref<gameplay::Skill> skill;
    float triggerTime = 0;
    std::string triggerEffect;  // effect template
    std::string sfx_Trigger;
    float sfx_TriggerVolume = 0.4f;
    engine::Ref<engine::GameObject> hiddenObjectAfterTrigger;

    bool triggered() const { return _triggered; }
    void Rearm() override { _triggered = false; }

protected:
    void Awake() override;

private:
    engine::Routine Run();
    bool _triggered = false;
};

}  // namespace skill
