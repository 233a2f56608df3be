#pragma once
// A career: ranked battles in a row from a fresh profile. Between two battles the player does what
// a steady player would: takes the battle's coins and rank points as the result screens pay them
// (no bonus wheel, no rank protection), claims a top-league reward when one is waiting, and spends
// every coin on stat upgrades, always the cheaper of attack and defence (attack on a tie).
#include <cstdint>
#include <functional>

#include "tools/sim/battle_result.hpp"

namespace sim {

class Career {
public:
    // Progress held in memory only, at a new player's values.
    static void FreshProfile();
    // What the result popup and the ranking screen do with a finished ranked battle. Battles
    // without a winner pay nothing and change nothing.
    static void ApplyPayout(const BattleResult& r);
    // Returns the number of upgrades bought.
    static int BuyUpgrades();
    static CareerStep Snapshot(int career, int battle);

    using Play = std::function<BattleResult(int index, std::uint64_t seed)>;
    // Plays `battles` battles (seeds derived from `seed`), each handed to `emit` with the profile
    // after its payout and the shopping. A capped battle pays nothing and the career goes on; a
    // battle that crashed ends it.
    static void Run(int career, std::uint64_t seed, int battles, const Play& play,
                    const std::function<void(int index, std::uint64_t seed)>& begin,
                    const std::function<void(BattleResult&)>& emit);
};

}  // namespace sim
