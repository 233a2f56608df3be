// The game's own battle as the simulator plays it: a battle's numbers come from its seed alone,
// whatever the worker played before, and every life lost shows up as a knock-out with a cause.
#include <gtest/gtest.h>

#ifdef SB_SIM_HAS_GAME
#include "tools/sim/game/game_battles.hpp"

namespace {
using namespace sim;

BattleResult WithoutCpu(BattleResult r) {
    r.cpuSeconds = 0;
    return r;
}

TEST(SimGameBattleTest, ABattleIsTheSameWhateverThisProcessPlayedBefore) {
    std::string error;
    auto runner = MakeGameBattles(SB_ASSETS_DIR, error);
    ASSERT_TRUE(runner) << error;
    BattleSpec a, b;
    a.seed = 101;
    a.league = 3;
    a.capSeconds = 240;
    b = a;
    b.seed = 202;
    BattleResult first = WithoutCpu(runner->PlayLeagueBattle(b));
    BattleResult other = runner->PlayLeagueBattle(a);
    BattleResult again = WithoutCpu(runner->PlayLeagueBattle(b));
    EXPECT_EQ(ToJson(first).dump(), ToJson(again).dump());
    EXPECT_NE(other.seed, first.seed);

    for (const BattleResult& r : {first, WithoutCpu(other)}) {
        ASSERT_NE(r.outcome, Outcome::Crashed) << r.note;
        ASSERT_EQ(r.fighters.size(), 4u);
        EXPECT_GT(r.simulated, r.length);
        if (!Decided(r.outcome)) continue;
        int livesLost = 0;
        for (const FighterRecord& f : r.fighters) livesLost += 3 - f.livesLeft;
        EXPECT_EQ(static_cast<int>(r.knockOuts.size()), livesLost) << ToJson(r).dump();
        for (const KnockOut& k : r.knockOuts) {
            const bool byFighter = k.cause == KnockOutCause::Dash || k.cause == KnockOutCause::Skill;
            EXPECT_EQ(byFighter, k.attacker >= 0);
            EXPECT_NE(k.attacker, k.victim);
        }
    }
}

}  // namespace
#endif
