#pragma once
// The HUD's templates, registered under their resource paths, and the builder of the battle
// scene's whole interface (what the battle scene's `hud` option takes):
//
//   gameplay::BattleSceneOptions o;
//   o.hud = gameplay::BuildBattleHUD;
#include <functional>

#include "engine/core/math.hpp"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace gameplay {

class UI_SkillButton;

struct HudPrefabs {
    // Every template of the HUD (again, when already registered) and the inline icons.
    static void Register();
    // Registers them unless they are there.
    static void Ensure();

    static void BuildHPBar(engine::GameObject& root);
    static void BuildLifePanel(engine::GameObject& root);
    static void BuildDamageNumber(engine::GameObject& root);
    static void BuildRetryScreen(engine::GameObject& root);
    static void BuildRewardPopup(engine::GameObject& root);
    static void BuildGodModePopup(engine::GameObject& root);
    static void BuildRankingScreen(engine::GameObject& root);
    static void BuildRankingList(engine::GameObject& root);
    static void BuildRankingListBar(engine::GameObject& root);
    static void BuildHealEffect(engine::GameObject& root);
    // The in-battle offer: its icon, button, reward screen and guide, under a HUD layer.
    static void BuildInGameRewards(engine::GameObject& root);
    // One round skill button for slot 0, 1 or 2 (icon with cooldown, level plate), anchored at the
    // bottom right of `parent` at `at`: the battle's and the lobby's.
    static UI_SkillButton& BuildSkillButton(engine::Transform& parent, const char* name, int slot, engine::Vector2 at,
                                            float size);
};

// The battle's interface: a screen-space canvas with GameUI, GamePlayUI, the settings screen, the
// damage numbers, the combo counter, the skill buttons and the in-battle offer.
void BuildBattleHUD(engine::Scene& scene);

}  // namespace gameplay
