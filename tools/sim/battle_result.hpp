#pragma once
// What one simulated battle produced, as the workers send it and the report reads it. Outcomes are
// told from the player's side (fighter 0), as the game itself does: the battle ends when every
// opponent is out of lives or when the player is.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sim {

enum class Outcome {
    Win,      // fighter 0 eliminated every opponent
    Loss,     // fighter 0 ran out of lives
    Capped,   // no winner within the battle's game-time cap
    Hung,     // the worker stopped answering within the wall-clock cap and was killed
    Crashed,  // the worker died during the battle, or the battle could not be set up
};
const char* ToString(Outcome o);
std::optional<Outcome> ParseOutcome(std::string_view s);
// Battles that ended with a winner.
inline bool Decided(Outcome o) { return o == Outcome::Win || o == Outcome::Loss; }

// Why a fighter left the arena: thrown by another fighter's dash or skill, thrown by a hazard, or
// it left on its own (a dash or a fall with no throw behind it).
enum class KnockOutCause { Dash, Skill, Hazard, SelfDestruct };
inline constexpr std::array<KnockOutCause, 4> kAllCauses = {KnockOutCause::Dash, KnockOutCause::Skill,
                                                            KnockOutCause::Hazard, KnockOutCause::SelfDestruct};
const char* ToString(KnockOutCause c);
std::optional<KnockOutCause> ParseCause(std::string_view s);

struct Item {
    int id = -1;  // -1: nothing
    std::string name;
    bool operator==(const Item&) const = default;
};

struct FighterRecord {
    int id = 0;  // 0 is the player's side
    std::string name;
    std::array<Item, 3> skills{};  // the three slots; slot 0 holds the head item's skill
    Item head;
    int livesLeft = 0;
    int kills = 0;
    bool eliminated = false;
    float damageDealt = 0;
    // By slot, what each skill did: damage dealt by its hits, knock-outs its hits threw, and
    // damage it kept off this fighter (the defences: invisibility, steel).
    std::array<float, 3> skillDamage{};
    std::array<int, 3> skillKnockOuts{};
    std::array<float, 3> skillAvoided{};
    bool operator==(const FighterRecord&) const = default;
};

struct KnockOut {
    float t = 0;  // seconds since the fighters were released
    int victim = 0;
    int attacker = -1;
    KnockOutCause cause = KnockOutCause::SelfDestruct;
    int skill = -1;   // the skill whose hit threw it, for a skill knock-out
    std::string how;  // for a self-destruct: the victim's last move and whether a hit came before it
    bool operator==(const KnockOut&) const = default;
};

// The profile after a career battle and its payout.
struct CareerStep {
    int career = 0;  // which career of the run
    int battle = 0;  // 1-based within the career
    int league = 1;
    int rank = 100;
    int rankPoints = 100;
    int coins = 0;
    int lvAttack = 1;
    int lvDefense = 1;
    bool operator==(const CareerStep&) const = default;
};

struct BattleResult {
    int index = 0;  // position in the run (league runs) or in the career
    std::uint64_t seed = 0;
    int league = 1;
    Outcome outcome = Outcome::Crashed;
    float length = 0;       // game seconds from release to game over (the cap when capped)
    float simulated = 0;    // game seconds simulated in all, set-up and countdown included
    double cpuSeconds = 0;  // CPU time the worker spent on it
    int rankPoints = 0;
    int coins = 0;
    std::vector<FighterRecord> fighters;
    std::vector<KnockOut> knockOuts;
    std::optional<CareerStep> career;
    int logWarnings = 0;
    int logErrors = 0;
    std::string note;  // why it crashed or hung, the first error line, ...
    bool operator==(const BattleResult&) const = default;
};

nlohmann::json ToJson(const BattleResult& r);
// Reads a result back; none with `error` set when the record does not hold one.
std::optional<BattleResult> FromJson(const nlohmann::json& j, std::string& error);

}  // namespace sim
