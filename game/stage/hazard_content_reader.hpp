#pragma once
// Reads the hazards' part of Stages/stage_hazards: each hazard's tuning ("hazards") and the league
// table ("leagues"). A wrong value is reported and left out, so the hazard keeps its built-in
// value; a league row that is wrong in any way is reported whole and the league keeps its
// built-in row. Names are checked against the hazards registered so far.
//
//   "hazards": { "fire": { "dmg": 5, ... }, ... }
//   "leagues": [ { "league": 9,
//                  "ground":   { "upDown": ["laser_gun", "fire"], "leftRight": ["fire"] },
//                  "platform": ["fire", "electric_platform", {"hazard": "laser_gun", "weight": 1}],
//                  "ambient":  { "hazard": "wind", "chance": 0.5 } }, ... ]
//
// A place given as a list uses it for every face. An option is a name or {"hazard", "weight"};
// options are drawn by weight. The ambient hazard comes with the given share of battles.
#include <nlohmann/json.hpp>

namespace gameplay {

struct StageContent;

struct HazardContentReader {
    static constexpr int kMaxLeague = 100;
    static constexpr int kMaxWeight = 1000;

    // Fills content.hazardTuning from the "hazards" object.
    static void ReadTuning(const nlohmann::json& hazards, StageContent& content);
    // Replaces content.leagueHazards with the rows of the "leagues" list.
    static void ReadLeagues(const nlohmann::json& leagues, StageContent& content);
};

}  // namespace gameplay
