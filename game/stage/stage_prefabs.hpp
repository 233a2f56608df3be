#pragma once
// The templates of the arena: the whole stage ("Prefabs/GameStage": the stage component, its
// lighting, the tutorial arena and the generator arena, built from the content in assets/Stages)
// and the game's own hazards, which the generator places by name (HazardRegistry).
#include <vector>

#include "game/stage/hazard_type.hpp"

namespace engine {
class GameObject;
}

namespace gameplay {

class HazardTuning;

struct StagePrefabs {
    static constexpr const char* kGameStage = "Prefabs/GameStage";
    static constexpr const char* kTrapFire = "Prefabs/Stage_TrapFire";
    static constexpr const char* kElectricPlatform = "Prefabs/Stage_TrapElectricPlatform";
    static constexpr const char* kEnvWind = "Prefabs/Stage_EnvWind";
    static constexpr const char* kLaserGun = "Prefabs/Stage_TrapLaserGun";

    // The stage's template and every registered hazard's.
    static void Register();
    static void BuildGameStage(engine::GameObject& root);
    // The game's own hazards, with their tunable values: "fire", "electric_platform", "laser_gun",
    // "wind". The registry starts with these.
    static std::vector<HazardType> Hazards();
    static void BuildTrapFire(engine::GameObject& root, const HazardTuning& tuning);
    static void BuildElectricPlatform(engine::GameObject& root, const HazardTuning& tuning);
    static void BuildEnvWind(engine::GameObject& root, const HazardTuning& tuning);
    static void BuildLaserGun(engine::GameObject& root, const HazardTuning& tuning);
};

}  // namespace gameplay
