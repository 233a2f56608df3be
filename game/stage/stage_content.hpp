#pragma once
// The arena content the designers tune, read from assets/Stages: the two arenas (ground block and
// platform set), the ground widths of the stage types, the surface materials, the light-and-sky
// looks, the hazards' tuning and the league table of hazards. A missing or broken file is
// reported and replaced by the built-in values, so a battle always has an arena.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "game/stage/hazard_tuning.hpp"
#include "game/stage/league_hazards.hpp"

namespace gameplay {

struct StageContent {
    struct Block {
        engine::Vector3 top{0};  // middle of the top edge
        float width = 16;
        float height = 4;
        float depth = 4;
    };
    struct PlatformDef {
        engine::Vector3 top{0};  // middle of the top face
        float length = 4;
    };
    struct Arena {
        Block ground;
        float platformThickness = 0.5f;
        float platformDepth = 3;
        std::vector<PlatformDef> platforms;
        std::string material;  // the tutorial's fixed surface; the generator draws one
    };
    struct SurfaceDef {
        std::string name;
        std::string pattern;  // "bricks", "planks", "plates" or "tiles"
        engine::Vector3 base{0.6f};
        engine::Vector3 dark{0.3f};
        engine::Vector3 light{0.8f};
    };
    struct LookDef {
        std::string name;
        engine::Vector3 lightEuler{50, -30, 0};
        engine::Vector4 lightColor{1};
        float intensity = 1;
        engine::Vector4 skyTop{0.35f, 0.55f, 0.85f, 1};
        engine::Vector4 skyHorizon{0.8f, 0.85f, 0.9f, 1};
        engine::Vector4 skyBottom{0.35f, 0.33f, 0.3f, 1};
        float exposure = 1;
    };

    std::vector<float> groundScale{22, 16, 11};
    Arena generate;
    Arena tutorial;
    std::vector<SurfaceDef> surfaces;
    std::vector<LookDef> looks;
    // By hazard name; a hazard the file does not tune builds with its component's own values.
    std::map<std::string, HazardTuning, std::less<>> hazardTuning;
    // By league; a league without a row has no hazards.
    std::map<int, LeagueHazards> leagueHazards;

    static constexpr const char* kGeneratePath = "Stages/stage_generate";
    static constexpr const char* kTutorialPath = "Stages/stage_tutorial";
    static constexpr const char* kLooksPath = "Stages/stage_looks";
    static constexpr const char* kHazardsPath = "Stages/stage_hazards";

    // Read once per process (the files do not change while the game runs); Reload for tests.
    static const StageContent& Get();
    static void Reload();
    // The values used when the files are missing or broken.
    static StageContent BuiltIn();
    // The built-in hazard table by league, used where the file's rows are missing or broken.
    static std::map<int, LeagueHazards> BuiltInLeagueHazards();

    const HazardTuning& Tuning(std::string_view hazard) const;
};

}  // namespace gameplay
