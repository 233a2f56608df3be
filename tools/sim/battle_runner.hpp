#pragma once
// What a worker plays battles with. Two kinds exist: the game's own battle, built in-process from
// the game's libraries, and a synthetic stand-in that only draws numbers, so the harness (process
// pool, seeds, report) can be checked without the game and in a fraction of the time.
#include <cstdint>
#include <memory>

#include "tools/sim/battle_result.hpp"

namespace sim {

// One battle of a league run: played from a fresh profile, the player's side at the given levels.
struct BattleSpec {
    int index = 0;
    std::uint64_t seed = 0;
    int league = 5;
    int fighters = 4;
    float capSeconds = 300;  // game time after the release with no winner: capped
    int rank = 50;           // the player's place in the league; the opponents' strength follows it
    int lvAttack = 0;        // 0: what a player usually has by this league
    int lvDefense = 0;
};

class BattleRunner {
public:
    virtual ~BattleRunner() = default;
    virtual const char* name() const = 0;

    // A league battle. Fills everything but cpuSeconds (the worker measures that) and career.
    virtual BattleResult PlayLeagueBattle(const BattleSpec& spec) = 0;

    // Careers: a fresh profile (nothing saved from an earlier career), then ranked battles in a
    // row on the profile as it stands. The career driver applies the payout between battles.
    virtual void StartCareer(std::uint64_t seed) = 0;
    virtual BattleResult PlayCareerBattle(int index, std::uint64_t seed, float capSeconds) = 0;
};

// Levels a player usually has in `league` when a battle leaves them open: about those of the
// league's average opponent.
int DefaultAttackLevel(int league);
int DefaultDefenseLevel(int league);

}  // namespace sim
