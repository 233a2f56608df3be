/*
 * Awake finds the skill and starts Run, which waits for the skill to be enabled and then for
 * triggerTime before it arms the skill. After each wait Run checks the skill again, because it may
 * have gone or ended in the meantime.
 */
#include "game/skill/skill_trigger.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/skill/skill.hpp"
#include "game/skill/skill_effects.hpp"

namespace skill {

using gameplay::Skill;

void SkillTrigger::Awake() {
    if (!skill) skill = GetComponentInParent<Skill>();
    if (!skill) {
        engine::Log::Warning("no skill");
        return;
    }
    // Harmless from the very start, so the skill does not show its harmful look at once.
    skill->damageable = false;
    StartRoutine(Run());
}

engine::Routine SkillTrigger::Run() {
    while (skill && !skill->enabled()) co_await engine::NextFrame();
    if (!skill) co_return;
    // Set again, since the flag may have changed while the routine waited for the skill to be
    // enabled.
    skill->damageable = false;
    co_await engine::Wait(triggerTime);
    if (!skill || skill->isSkillEnded()) co_return;
    skill->damageable = true;
    _triggered = true;
    if (auto* hidden = hiddenObjectAfterTrigger.get()) hidden->SetActive(false);
    gameplay::SkillEffects::Show(triggerEffect, transform().position(), engine::kIdentity);
    gameplay::SkillSound::Play(sfx_Trigger, sfx_TriggerVolume);
}

}  // namespace skill
