#include "game/skill/skill_effect_life.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "game/skill/skill_effects.hpp"

namespace gameplay {

void SkillEffectLife::Awake() {
    if (seconds <= 0) return;
    if (kept) _parkAt = engine::Time::time() + seconds;
    else engine::Destroy(&gameObject(), seconds);
}

// A kept copy goes back in the frame a copy made anew would be destroyed in.
void SkillEffectLife::LateUpdate() {
    if (_parkAt < 0 || engine::Time::time() < _parkAt) return;
    _parkAt = -1;
    SkillEffects::Release(&gameObject());
}

}  // namespace gameplay
