#pragma once
// The battle's seams to the modules beside it (game/battle/battle_hooks.hpp), filled the way the
// game's app fills them (SkillModule, AIModule), plus the simulator's one difference: the player's
// fighter is driven by an AI controller too.
namespace sim {

// Registers the skill and AI templates once; before every battle (after the physics reset, which
// forgets the layer matrix) sets the skills' layers again and refills the hooks.
void WireBattleModules();

}  // namespace sim
