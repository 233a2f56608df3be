#pragma once
// The battle controller's effect templates, drawn with particles so they need no art: the
// knock-out burst ("Effects/eff_dead", in the fighter's colour, aimed back at the arena), the
// flash around the fighters at a final blow ("Effects/eff_finalBlow") and the victory shower
// ("Effects/eff_levelComplete").
namespace engine {
class GameObject;
}

namespace gameplay {

struct BattleEffects {
    static constexpr const char* kDead = "Effects/eff_dead";
    static constexpr const char* kFinalBlow = "Effects/eff_finalBlow";
    static constexpr const char* kLevelComplete = "Effects/eff_levelComplete";

    // Registers the three templates (again, if they already are).
    static void Register();
    static void BuildDead(engine::GameObject& root);
    static void BuildFinalBlow(engine::GameObject& root);
    static void BuildLevelComplete(engine::GameObject& root);
};

}  // namespace gameplay
