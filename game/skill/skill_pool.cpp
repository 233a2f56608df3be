#include "game/skill/skill_pool.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "game/skill/skill.hpp"
#include "game/skill/skill_effects.hpp"
#include "game/skill/skill_launch.hpp"
#include "game/skill/skill_prop.hpp"
#include "game/skill/skill_trigger.hpp"
#include "game/skill/skill_trigger_on_contact.hpp"

namespace gameplay {

SkillPool::SkillPool() {
    _kept.keepable = [](const engine::GameObject& root) { return root.GetComponent<Skill>() != nullptr; };
    _kept.made = [this](engine::GameObject& root) {
        auto* skill = root.GetComponent<Skill>();
        skill->KeptBy(this);
        // The effects its uses show, ready too.
        // The effects are shared by every fighter: each skill of this fighter adds its own copies
        // once, so that two fighters showing the same effect at once find one each. A multi-hit
        // skill shows its impact at every hit, while the last ones still fade.
        if (std::find(_effectsFor.begin(), _effectsFor.end(), skill->_id) == _effectsFor.end()) {
            _effectsFor.push_back(skill->_id);
            SkillEffects::PrepareForUser(skill->_muzzleParticle);
            SkillEffects::PrepareForUser(skill->_skillEffect);
            if (skill->_isMultipleHits)
                SkillEffects::PrepareForUser(skill->_impactParticle, skill->_multiHitDelay, skill->_lifeTime);
            else
                SkillEffects::PrepareForUser(skill->_impactParticle);
        }
        if (auto* t = root.GetComponentInChildren<skill::SkillTrigger>(true)) SkillEffects::Prepare(t->triggerEffect);
        if (auto* t = root.GetComponentInChildren<SkillTriggerOnContact>(true)) SkillEffects::Prepare(t->triggerEffect);
        if (auto* l = root.GetComponentInChildren<SkillLaunch>(true)) SkillEffects::Prepare(l->burstEffect);
    };
    _props.keepable = [](const engine::GameObject& root) { return root.GetComponent<SkillProp>() != nullptr; };
    _props.made = [this](engine::GameObject& root) { root.GetComponent<SkillProp>()->KeptBy(this); };
}

namespace {
// A use can come while the last one's object is still out (a mine waiting, god mode's short
// cooldowns): copies made ahead for two.
constexpr int kCopiesAhead = 2;
}  // namespace

void SkillPool::Prepare(std::string_view path) { _kept.Prepare(path, kCopiesAhead); }
void SkillPool::PrepareProp(std::string_view path) { _props.Prepare(path, kCopiesAhead); }
engine::GameObject* SkillPool::TakeProp(std::string_view path, engine::Transform* at) { return _props.Take(path, at); }

engine::GameObject* SkillPool::Take(std::string_view path, const engine::Vector3& position,
                                    const engine::Quaternion& rotation) {
    return _kept.Take(path, position, rotation);
}

}  // namespace gameplay
