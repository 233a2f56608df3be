#pragma once
// The game's modules as the app installs them (game/setup), plus the simulator's one difference:
// the player's fighter is driven by an AI controller too.
namespace sim {

// Installs the game's modules once; before every battle (after the physics reset, which forgets
// the layer matrix) sets the fighters' and skills' layers again and refills the battle's hooks.
void WireBattleModules();

}  // namespace sim
