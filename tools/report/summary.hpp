#pragma once
// The balance figures of a simulator run, computed from its battle results: outcomes, battle
// lengths, knock-outs by cause, the player's win rate by skill and by head item, careers' climb,
// the simulation speed, and every battle that ended without a winner with its seed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sim/battle_result.hpp"

namespace sim::report {

struct Tally {
    int id = -1;
    std::string name;
    int battles = 0;  // decided battles the player fought with it
    int wins = 0;
    double rate() const { return battles ? static_cast<double>(wins) / battles : 0.0; }
};

// What a skill or a head item did for every fighter that had it, over all battles.
struct Weight {
    int id = -1;
    std::string name;
    int holders = 0;     // fighters that had it, counted once per battle
    int knockOuts = 0;   // skills: knock-outs its hits threw; head items: knock-outs of the wearer
    double damage = 0;   // skills: damage its hits dealt; head items: damage the wearer dealt
    double avoided = 0;  // skills: damage it kept off its holder (the defences)
    double knockOutsPerHolder() const { return holders ? knockOuts / static_cast<double>(holders) : 0; }
    double damagePerHolder() const { return holders ? damage / holders : 0; }
    double avoidedPerHolder() const { return holders ? avoided / holders : 0; }
};

// Self-destructs grouped by the fighter's last move and whether a hit came shortly before.
struct SelfDestructLine {
    std::string move;
    int afterHit = 0;  // a hit taken within kRecentHitSeconds before the out
    int unhit = 0;
};
inline constexpr double kRecentHitSeconds = 5;

// A battle without a winner, with what it takes to play it again.
struct Unfinished {
    int index = 0;
    std::uint64_t seed = 0;
    int league = 1;
    int fighters = 0;  // 0: as the run says
    Outcome outcome = Outcome::Capped;
    int career = -1;  // -1: a league battle
    std::string note;
};

struct CareerLine {
    int career = 0;
    int battles = 0;
    int finalLeague = 1;
    int finalRank = 100;
    int wins = 0;
    int lvAttack = 1, lvDefense = 1;
    // Battle (1-based) after which each league was first reached; 0 = not reached. Index = league.
    std::array<int, 11> reachedAfter{};
};

struct Stats {
    double mean = 0, median = 0, p10 = 0, p90 = 0, min = 0, max = 0;
};
Stats Describe(std::vector<float> values);

struct Summary {
    int battles = 0;
    std::array<int, 5> outcomes{};  // by Outcome
    Stats length;                   // decided battles only
    std::vector<float> lengths;
    std::array<int, 4> knockOuts{};  // by KnockOutCause
    std::vector<Tally> bySkill;      // the player's skills, decided battles, most played first
    std::vector<Tally> byHead;       // the player's head item (id -1: none)
    std::vector<Weight> skillWeights;  // every fighter's skills, by id
    std::vector<Weight> headWeights;   // every fighter's head item, by id (-1: none)
    std::vector<SelfDestructLine> selfDestructs;  // most common first
    std::vector<Unfinished> unfinished;
    std::vector<CareerLine> careers;
    double simulatedSeconds = 0;
    double cpuSeconds = 0;
    double speedup() const { return cpuSeconds > 0 ? simulatedSeconds / cpuSeconds : 0; }
    int logErrors = 0;
    int logWarnings = 0;

    int count(Outcome o) const { return outcomes[static_cast<std::size_t>(o)]; }
    int decided() const { return count(Outcome::Win) + count(Outcome::Loss); }
    double winRate() const { return decided() ? static_cast<double>(count(Outcome::Win)) / decided() : 0; }
};

Summary Summarize(const std::vector<BattleResult>& results);
nlohmann::json ToJson(const Summary& s);

}  // namespace sim::report
