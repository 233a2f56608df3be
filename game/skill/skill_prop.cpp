/*
 * Runs a prop's clock from Show on: Update turns the child on at showTime, and at endTime parks
 * the root in its pool or destroys it.
 */
#include "game/skill/skill_prop.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "game/skill/skill_pool.hpp"

namespace gameplay {

void SkillProp::KeptBy(SkillPool* pool) { _keptBy = pool; }

void SkillProp::Show() {
    _t = 0;
    _shown = false;
    _running = true;
    if (auto* prop = propObject.get()) prop->SetActive(false);
}

void SkillProp::Update() {
    if (!_running) return;
    _t += engine::Time::deltaTime();
    if (_t >= endTime) {
        _running = false;
        SkillPool* pool = _keptBy.get();
        // Park returns false for an object the pool does not keep; that one is destroyed.
        if (!pool || !pool->Park(gameObject())) engine::Destroy(&gameObject());
        return;
    }
    if (_t >= showTime && !_shown) {
        _shown = true;
        if (auto* prop = propObject.get()) prop->SetActive(true);
    }
}

}  // namespace gameplay
