#pragma once
// The templates of the arena: the whole stage ("Prefabs/GameStage": the stage component, its
// lighting, the tutorial arena and the generator arena, built from the content in assets/Stages)
// and the hazards the generator places.
namespace engine {
class GameObject;
}

namespace gameplay {

struct StagePrefabs {
    static constexpr const char* kGameStage = "Prefabs/GameStage";
    static constexpr const char* kTrapFire = "Prefabs/Stage_TrapFire";
    static constexpr const char* kElectricPlatform = "Prefabs/Stage_TrapElectricPlatform";
    static constexpr const char* kEnvWind = "Prefabs/Stage_EnvWind";
    static constexpr const char* kLaserGun = "Prefabs/Stage_TrapLaserGun";

    static void Register();
    static void BuildGameStage(engine::GameObject& root);
    static void BuildTrapFire(engine::GameObject& root);
    static void BuildElectricPlatform(engine::GameObject& root);
    static void BuildEnvWind(engine::GameObject& root);
    static void BuildLaserGun(engine::GameObject& root);
};

}  // namespace gameplay
