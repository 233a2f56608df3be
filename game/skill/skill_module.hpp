#pragma once
// What the game calls once at start-up (and tests that build skills call): the skill layer, the
// skill templates, the skill component on every fighter the fighter template builds, and the
// collection's reading of the templates' values.
namespace gameplay {

struct SkillModule {
    // Returns the number of skill templates registered.
    static int Register();
    static void PutSkillComponentOnFighters();
    static void InstallTemplateReader();
};

}  // namespace gameplay
