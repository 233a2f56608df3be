/*
 * Checks the player's stat formulas, upgrades and training bonus, and the random stats, reaction
 * times and battle points given to AI opponents. StatManager and RankManager are static, so a test
 * sets its scene through stored preferences followed by their load calls, or through setters, and
 * then reads computed values. Where a league matters, RankManager is loaded before StatManager.
 * Results that depend on chance are sampled in loops and held to bounds.
 */
#include "progress_fixture.hpp"

namespace progress_test {
using gameplay::RankManager;
using gameplay::StatManager;

class StatManagerTest : public ProgressTest {};

TEST_F(StatManagerTest, LevelFormulasAndPricesByLevel) {
    struct Row {
        int lv;
        float attack, impact, weight;
        int cost;
    };
    // Attack and impact are base * (lv + 1) / 2, so level 5 triples them: 10 to 30 and 4 to 12.
    // Weight gains a flat 10 per level, and the cost is 225 * lv.
    for (const Row& r : {Row{1, 10, 4, 50, 225}, Row{2, 15, 6, 60, 450}, Row{5, 30, 12, 90, 1125},
                         Row{10, 55, 22, 140, 2250}}) {
        SCOPED_TRACE(r.lv);
        EXPECT_FLOAT_EQ(StatManager::CalAttackDmgPoints(r.lv, StatManager::base_attack), r.attack);
        EXPECT_FLOAT_EQ(StatManager::CalAttackImpactPoints(r.lv, StatManager::base_atkImpact), r.impact);
        EXPECT_FLOAT_EQ(StatManager::CalWeight(r.lv, StatManager::base_weight), r.weight);
        EXPECT_EQ(StatManager::CalCost(r.lv), r.cost);
    }
    // Levels below 1 count as 1; stamina rises a hundredth per level.
    EXPECT_FLOAT_EQ(StatManager::CalAttackDmgPoints(0, 10), 10);
    EXPECT_EQ(StatManager::CalCost(-3), 225);
    // Ten levels above the first: 0.5 + 10 * 0.01 = 0.6.
    EXPECT_FLOAT_EQ(StatManager::CalStmRegenSpdTime(11, 0.5f), 0.6f);
}

TEST_F(StatManagerTest, FreshPlayerAndOneAttackUpgrade) {
    StatManager::Load();
    // A copy of values worked out at this moment. It does not follow later upgrades, which is why
    // it is fetched again after UpgradeAttack.
    auto s = StatManager::GetPlayerStat();
    EXPECT_FLOAT_EQ(s.attack, 10);
    EXPECT_FLOAT_EQ(s.impact, 4);
    EXPECT_FLOAT_EQ(s.weight, 50);
    EXPECT_FLOAT_EQ(s.stamina, 0.5f);
    EXPECT_EQ(s.defense, 0);
    EXPECT_EQ(s.critical, 0);
    EXPECT_EQ(StatManager::CalCost(StatManager::lvAttack), 225);
    EXPECT_EQ(StatManager::CalCost(StatManager::lvDefense), 225);

    std::vector<std::string> ups;
    StatManager::event_StatUp.Add([&](std::string what) { ups.push_back(what); });
    // One purchase raises two levels, attack and attack impact, and leaves defence alone. The
    // listener hears of it once, under the name "Attack".
    EXPECT_TRUE(StatManager::UpgradeAttack());
    EXPECT_EQ(StatManager::lvAttack, 2);
    EXPECT_EQ(StatManager::lvAttackImpact, 2);
    EXPECT_EQ(StatManager::lvDefense, 1);
    s = StatManager::GetPlayerStat();
    EXPECT_FLOAT_EQ(s.attack, 15);
    EXPECT_FLOAT_EQ(s.impact, 6);
    EXPECT_EQ(StatManager::CalCost(StatManager::lvAttack), 450);
    EXPECT_EQ(ups, std::vector<std::string>{"Attack"});

    StatManager::UpgradeDefense();
    // A defence upgrade shows up as weight: 50 + 10 = 60. The weight level moves along with it and
    // is stored under its own key below.
    EXPECT_FLOAT_EQ(StatManager::GetPlayerStat().weight, 60);
    EXPECT_EQ(ups.back(), "Defense");
    // Upgrades neither save nor charge: the stats screen does both.
    EXPECT_FALSE(engine::Prefs::HasKey("lvAttack"));
    StatManager::Save();
    EXPECT_EQ(engine::Prefs::GetInt("lvAttack"), 2);
    EXPECT_EQ(engine::Prefs::GetInt("lvWeight"), 2);
}

TEST_F(StatManagerTest, TrainingBonusCountsWholeHundreds) {
    // 250 holds two whole hundreds, and each adds 1 to both attack and impact: 10 + 2 and 4 + 2.
    // The 99.9 holds none, so weight stays at 50 until the value reaches 100.
    StatManager::SetTrainingEXP_ATK(250);
    StatManager::SetTrainingEXP_DEF(99.9f);
    auto s = StatManager::GetPlayerStat();
    EXPECT_FLOAT_EQ(s.attack, 12);
    EXPECT_FLOAT_EQ(s.impact, 6);
    EXPECT_FLOAT_EQ(s.weight, 50);
    StatManager::SetTrainingEXP_DEF(100);
    EXPECT_FLOAT_EQ(StatManager::GetPlayerStat().weight, 51);
}

TEST_F(StatManagerTest, AILevelHeldAtOneInWooden) {
    engine::Prefs::SetInt("lvAIBaseStats", 7);
    // The league goes into RankManager first, because whether the AI level is held back depends on
    // it.
    RankManager::LoadData();
    StatManager::Load();
    EXPECT_EQ(StatManager::aiLV(), 1);

    // Only the league changes here. The stored 7 was not overwritten while it was held at 1, so it
    // takes effect again.
    engine::Prefs::SetInt("you_league", 3);
    RankManager::LoadData();
    StatManager::Load();
    EXPECT_EQ(StatManager::aiLV(), 7);
}

TEST_F(StatManagerTest, AIStatsScaleWithPlayerRank) {
    // Rank scales every AI stat by one factor f. The three ranks used fit f = 0.5 + 0.56 * ((100 -
    // rank) / 100)^2: rank 100 gives 0.5, rank 50 gives 0.64 and rank 1 gives 1.048856. At rank
    // 100 the level 1 values 6, 4, 20 and 0.5 are therefore halved.
    RankManager::SetYouRank(100);
    auto s = StatManager::GetAIStats(1);
    EXPECT_FLOAT_EQ(s.attack, 3);
    EXPECT_FLOAT_EQ(s.impact, 2);
    EXPECT_FLOAT_EQ(s.weight, 10);
    EXPECT_FLOAT_EQ(s.stamina, 0.25f);
    RankManager::SetYouRank(1);
    EXPECT_NEAR(StatManager::AIStatsLevel(1, 1).attack, 6 * 1.048856f, 1e-4);
    RankManager::SetYouRank(50);
    // f = 0.64; attack level 3 and defence level 2.
    s = StatManager::AIStatsLevel(3, 2);
    // Level 3 attack is 6 * (3 + 1) / 2 = 12, and impact likewise 4 * 2 = 8. Defence level 2 gives
    // weight 20 + 10 = 30 and stamina 0.5 + 0.01.
    EXPECT_NEAR(s.attack, 0.64f * 12, 1e-4);
    EXPECT_NEAR(s.impact, 0.64f * 8, 1e-4);
    EXPECT_NEAR(s.weight, 0.64f * 30, 1e-4);
    EXPECT_NEAR(s.stamina, 0.64f * 0.51f, 1e-5);
}

TEST_F(StatManagerTest, AIStatsAboveWoodenUseLeagueMultiples) {
    RankManager::SetYouRank(100);
    // With f = 0.5 every draw is attack level 3a (a in 1..5) and defence level 3d (d in 1..4).
    for (int i = 0; i < 200; ++i) {
        auto s = StatManager::GetAIStats(3);
        // Runs the formula backwards to find the level drawn. Level 9 gives 0.5 * (6 + 3 * 8) =
        // 15, and (15 / 0.5 - 6) / 3 + 1 is 9 again. For weight, level 6 gives 0.5 * (20 + 50) =
        // 35, and (70 - 10) / 10 is 6.
        float a = (s.attack / 0.5f - 6) / 3 + 1;  // attack level
        float d = (s.weight / 0.5f - 10) / 10;    // defence level
        int ai = static_cast<int>(std::lround(a)), di = static_cast<int>(std::lround(d));
        // The multiple is tested on the rounded value, so the unrounded one must first be shown to
        // be a whole level.
        ASSERT_NEAR(a, ai, 1e-3);
        ASSERT_EQ(ai % 3, 0);
        ASSERT_GE(ai, 3);
        ASSERT_LE(ai, 15);
        ASSERT_EQ(di % 3, 0);
        ASSERT_GE(di, 3);
        ASSERT_LE(di, 12);
    }
}

TEST_F(StatManagerTest, AIResponseBoundsByLeague) {
    const float bounds[10][2] = {{1.5f, 2},    {0.5f, 1.5f},  {0.5f, 1},     {0.4f, 0.6f},  {0.3f, 0.6f},
                                 {0.25f, 0.6f}, {0.25f, 0.5f}, {0.25f, 0.4f}, {0.25f, 0.3f}, {0.15f, 0.25f}};
    for (int league = 1; league <= 10; ++league) {
        // Both start outside every range in the table, so the first draw replaces them.
        float lo = 10, hi = 0;
        for (int i = 0; i < 400; ++i) {
            float r = StatManager::GetAIResponse(league);
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        EXPECT_GE(lo, bounds[league - 1][0]) << league;
        EXPECT_LE(hi, bounds[league - 1][1]) << league;
        // The draws spread over the range rather than sitting on one value.
        EXPECT_GT(hi - lo, 0.8f * (bounds[league - 1][1] - bounds[league - 1][0])) << league;
    }
    // Leagues outside 1 to 10 get a fixed 3, slower than anything in the table.
    EXPECT_FLOAT_EQ(StatManager::GetAIResponse(11), 3);
    EXPECT_FLOAT_EQ(StatManager::GetAIResponse(0), 3);
}

TEST_F(StatManagerTest, AIBattlePoints) {
    engine::Prefs::SetInt("you_league", 5);
    engine::Prefs::SetInt("you_rank_points", 400);
    RankManager::LoadData();
    // Starts above any possible score, so the first draw sets the minimum.
    int lo = 1 << 30, hi = 0;
    for (int i = 0; i < 2000; ++i) {
        int bp = StatManager::GetAIBP(3);
        lo = std::min(lo, bp);
        hi = std::max(hi, bp);
    }
    EXPECT_GE(lo, 638);
    EXPECT_LE(hi, 1350);
    // The two inner limits make sure that draws come near both ends of 638 to 1350; without them a
    // narrow band in the middle would pass.
    EXPECT_LT(lo, 660);
    EXPECT_GT(hi, 1320);
    // In the player's own league the points follow the player's: 400 - 60 .. 400 + 200.
    for (int i = 0; i < 500; ++i) {
        int bp = StatManager::GetAIBP(5);
        ASSERT_GE(bp, 340);
        ASSERT_LE(bp, 600);
    }
}

TEST_F(StatManagerTest, AbsurdStoredLevelsAreClampedAndLogged) {
    // Each key leaves its range differently: levels below 1 go up to 1, an enormous one comes down
    // to the maximum, and the play count has its floor at 0, not 1.
    engine::Prefs::SetInt("lvAttack", -4);
    engine::Prefs::SetInt("lvDefense", 0);
    engine::Prefs::SetInt("lvWeight", 2'000'000'000);
    engine::Prefs::SetInt("playCount", -1);
    StatManager::Load();
    EXPECT_EQ(StatManager::lvAttack, 1);
    EXPECT_EQ(StatManager::lvDefense, 1);
    EXPECT_EQ(StatManager::lvWeight, StatManager::kMaxSaneLevel);
    EXPECT_EQ(StatManager::playCount, 0);
    // The warning gives the key and the value as stored, before clamping.
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"lvAttack\" = -4"));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"lvWeight\" = 2000000000"));
    // Even an absurd level prices to a finite, positive cost.
    EXPECT_GT(StatManager::CalCost(2'000'000'000), 0);
}

TEST_F(StatManagerTest, TutorialFlagIsReadOnceAndWrittenOnChange) {
    // This first read fixes the cached value at false, so it has to come before the preference is
    // changed behind the manager's back.
    EXPECT_FALSE(StatManager::tutorialPassed());
    engine::Prefs::SetInt("stat_tutorialPassed", 1);
    EXPECT_FALSE(StatManager::tutorialPassed());  // cached after the first read
    int writes = 0;
    // Added after the SetInt above, so that write is not counted.
    auto token = engine::Prefs::onWrite.Add([&](std::string_view, const engine::PrefValue&) { ++writes; });
    // False equals the cached flag, so nothing is written even though the stored value is 1. The
    // comparison is with the cache and not with the preference.
    StatManager::SetTutorialPassed(false);
    EXPECT_EQ(writes, 0);
    StatManager::SetTutorialPassed(true);
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(StatManager::tutorialPassed());
    // The listener refers to the local counter, so it must be removed before the test returns.
    engine::Prefs::onWrite.Remove(token);
}

}  // namespace progress_test
