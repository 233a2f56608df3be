#pragma once
// Every hazard the arena can place, by name. It starts with the game's own hazards (fire,
// electrified platform, laser gun, wind); a module may register more. The league table in
// Stages/stage_hazards names hazards from here, so register before the stage content is read
// (StageContent::Reload reads it again).
#include <map>
#include <string>
#include <string_view>

#include "game/stage/hazard_type.hpp"

namespace gameplay {

class HazardRegistry {
public:
    // Adds a hazard, or replaces the one of the same name, and registers its template.
    static void Register(HazardType type);
    // None for a name no hazard has. The pointer stays valid until Reset.
    static const HazardType* Find(std::string_view name);
    static const std::map<std::string, HazardType, std::less<>>& All();
    // Registers every hazard's template (again, after the templates were cleared).
    static void RegisterPrefabs();
    // Back to the game's own hazards.
    static void Reset();
};

}  // namespace gameplay
