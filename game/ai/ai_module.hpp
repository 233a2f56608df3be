#pragma once
// What the game calls once at start-up, after SkillModule::Register: the AI controller's template
// "Prefabs/AIControl", and the battle's hooks for the modules beside it: skills into fighters'
// slots, an AI controller for each opponent, and the battle's own target queries for skills.
namespace gameplay {

struct AIModule {
    static void Register();
    static void InstallBattleHooks();
};

}  // namespace gameplay
