/*
 * Tests the player's place in the leagues: how battle points turn into rank places, when a league
 * is passed, and what is stored and paid for it. Rank 1 is the best and 100 the worst, so a
 * negative change is a climb. Some tests call the calculations directly, while others go the whole
 * way: LoadData reads the preferences, YouGotRankPoints hands over the points of a battle, and
 * ApplyBattleResult changes and saves the standing. Part of the rank change is random, so the
 * tests check the set of values over many draws, or only a limit.
 */
#include <set>

#include "progress_fixture.hpp"

namespace progress_test {
using gameplay::RankManager;

class RankManagerTest : public ProgressTest {};

TEST_F(RankManagerTest, FreshInstall) {
    RankManager::LoadData();
    EXPECT_EQ(RankManager::youLeague(), 1);
    EXPECT_EQ(RankManager::GetLeagueName(), "Wooden");
    EXPECT_EQ(RankManager::youRank(), 100);
    EXPECT_EQ(RankManager::GetYouRank(), "100th");
    EXPECT_EQ(RankManager::youRankPoints, 100);
    EXPECT_EQ(RankManager::youTopLeague, 0);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "game ranking load r100 p100 l1"));
}

TEST_F(RankManagerTest, Ordinals) {
    // The last two digits decide before the last one: 11, 12, 13, 111 and 112 take "th", while 21
    // and 103 follow their last digit. Zero and negative numbers get no ending.
    const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},
                                                 {11, "11th"}, {12, "12th"}, {13, "13th"},   {21, "21st"},
                                                 {22, "22nd"}, {103, "103rd"}, {111, "111th"}, {112, "112th"},
                                                 {0, "0"},     {-5, "-5"},   {100, "100th"}};
    for (auto [n, text] : cases) EXPECT_EQ(RankManager::AddOrdinal(n), text) << n;
}

TEST_F(RankManagerTest, LeagueNamesAndIconsClamp) {
    // League numbers outside 1 to 10 are moved to the nearest end, so 0 gives the first name and
    // 12 the last. The icon number is padded to two digits.
    EXPECT_EQ(RankManager::GetLeagueName(0), "Wooden");
    EXPECT_EQ(RankManager::GetLeagueName(12), "Immortal");
    EXPECT_EQ(RankManager::GetLeagueName(8), "Grandmaster");
    EXPECT_EQ(RankManager::GetLeagueIconPath(3), "League Icons/rank03");
    EXPECT_EQ(RankManager::GetLeagueIconPath(10), "League Icons/rank10");
}

TEST_F(RankManagerTest, RankChangeForWinsAndLosses) {
    // A win of 20 in league 1 is 3 or 4 plus 5 places up, over many draws both occur.
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) seen.insert(RankManager::GetRankChanged(1, 20));
    EXPECT_EQ(seen, (std::set<int>{-8, -9}));
    seen.clear();
    // Three outcomes are possible here, and 200 draws make it practically certain that each is
    // seen.
    for (int i = 0; i < 200; ++i) seen.insert(RankManager::GetRankChanged(6, 100));
    EXPECT_EQ(seen, (std::set<int>{-3, -4, -5}));  // c + 2, at least 3
    EXPECT_EQ(RankManager::GetRankChanged(9, 20), -3);
    EXPECT_EQ(RankManager::GetRankChanged(9, 600), -10);
    // Losses give positive numbers, which move the player down. A result of 0 points counts as a
    // loss: in league 10 it costs 5 places.
    EXPECT_EQ(RankManager::GetRankChanged(6, -15), 4);
    EXPECT_EQ(RankManager::GetRankChanged(1, -3), 1);
    EXPECT_EQ(RankManager::GetRankChanged(10, 0), 5);
    // With this switch on, league 3 gives a fixed 35 places up or 50 down. It is set last because
    // it would change every result above.
    RankManager::_fastRank = true;
    EXPECT_EQ(RankManager::GetRankChanged(3, 20), -35);
    EXPECT_EQ(RankManager::GetRankChanged(3, -20), 50);
}

TEST_F(RankManagerTest, StandingsAndPromotions) {
    struct Row {
        int league, rank, change, newLeague, newRank;
        bool promoted;
    };
    // The new rank is rank plus change, and 1 or less passes the league: 4 - 6 = -2, and -2 + 98 =
    // 96. For 50 - 200 = -150 the overshoot is first cut to -88, which gives 10. At the other end,
    // 98 + 5 = 103 is held at 100.
    const Row rows[] = {
        {2, 4, -6, 3, 96, true},      // -2, at most 88 past the top, plus 98
        {2, 4, -3, 3, 99, true},      // exactly rank 1 starts the next league at 99
        {1, 50, -200, 2, 10, true},   // never better than 10 in the new league
        {3, 50, -8, 3, 42, false},
        {3, 98, 5, 3, 100, false},    // the bottom holds
        {10, 3, -9, 10, 1, false},    // the top league stops at 1
        {10, 1, 0, 10, 1, false},
        {4, 1, 0, 4, 1, false},       // staying at 1 is no promotion
    };
    for (const Row& r : rows) {
        auto s = RankManager::NextStanding(r.league, r.rank, r.change);
        EXPECT_EQ(s.league, r.newLeague) << r.league << "/" << r.rank << "/" << r.change;
        EXPECT_EQ(s.rank, r.newRank) << r.league << "/" << r.rank << "/" << r.change;
        EXPECT_EQ(s.promoted, r.promoted) << r.league << "/" << r.rank << "/" << r.change;
    }
}

TEST_F(RankManagerTest, BattleResultIsAppliedAndSaved) {
    engine::Prefs::SetInt("you_league", 2);
    engine::Prefs::SetInt("you_rank", 4);
    RankManager::LoadData();
    // The points must be handed over before ApplyBattleResult, which turns them into places. At
    // least 11 places from rank 4 always pass rank 1, so the promotion does not depend on the
    // random part.
    RankManager::YouGotRankPoints(40);  // league 2: at least 3/2 + 10 = 11 places
    auto u = RankManager::ApplyBattleResult();
    EXPECT_TRUE(u.promoted);
    EXPECT_TRUE(u.reachedTop);
    EXPECT_TRUE(u.topRewardAvailable);
    EXPECT_EQ(RankManager::youLeague(), 3);
    // The top league is the highest one beaten, so it is 2 while the player already stands in
    // league 3.
    EXPECT_EQ(RankManager::youTopLeague, 2);
    EXPECT_EQ(engine::Prefs::GetInt("you_league"), 3);
    // The exact rank varies with the draw, so the stored value is compared with the one in memory.
    EXPECT_EQ(engine::Prefs::GetInt("you_rank"), RankManager::youRank());
    EXPECT_EQ(engine::Prefs::GetInt("you_top_league"), 2);
    // No points were stored beforehand, so the win of 40 is added to the starting 100.
    EXPECT_EQ(engine::Prefs::GetInt("you_rank_points"), 140);
}

TEST_F(RankManagerTest, LossUnderProtectionKeepsRankAndPointsFloorAt50) {
    RankManager::LoadData();
    RankManager::SetYouRank(60);
    RankManager::YouGotRankPoints(0);
    RankManager::ApplyBattleResult();
    EXPECT_EQ(RankManager::youRank(), 60);

    RankManager::youRankPoints = 55;
    RankManager::YouGotRankPoints(-20);
    auto u = RankManager::ApplyBattleResult();
    // 55 - 20 = 35 is below the floor and is raised to 50, both in the returned result and in the
    // manager.
    EXPECT_EQ(u.points, 50);
    EXPECT_EQ(RankManager::youRankPoints, 50);
    // A larger number is a worse rank: this loss does move the player down, unlike the one before
    // it.
    EXPECT_GT(RankManager::youRank(), 60);
}

TEST_F(RankManagerTest, TopOfImmortalSetsTopLeagueTen) {
    engine::Prefs::SetInt("you_league", 10);
    engine::Prefs::SetInt("you_rank", 3);
    engine::Prefs::SetInt("you_top_league", 9);
    RankManager::LoadData();
    RankManager::YouGotRankPoints(30);
    auto u = RankManager::ApplyBattleResult();
    // There is no league above 10, so reaching rank 1 is not a promotion. It still counts as
    // beating the league, which raises the top league from 9 to 10.
    EXPECT_FALSE(u.promoted);
    EXPECT_EQ(RankManager::youRank(), 1);
    EXPECT_EQ(RankManager::youLeague(), 10);
    EXPECT_EQ(RankManager::youTopLeague, 10);
    EXPECT_EQ(RankManager::TopLeagueRewards(10), 100000);
}

TEST_F(RankManagerTest, TopLeagueRewardsArePaidOnceInOrder) {
    // Leagues 1, 4 and 9 pay 5000 times their number, while league 10 pays 100000.
    EXPECT_EQ(RankManager::ClaimTopLeagueReward(1), 5000);
    EXPECT_EQ(RankManager::ClaimTopLeagueReward(1), 0);
    // Only the highest claimed league is remembered. Claiming 4 directly after 1 gives up the
    // rewards of 2 and 3, as the next call shows.
    EXPECT_EQ(RankManager::ClaimTopLeagueReward(4), 20000);
    EXPECT_EQ(RankManager::ClaimTopLeagueReward(3), 0);  // below the last claim
    EXPECT_EQ(RankManager::ClaimTopLeagueReward(9), 45000);
    EXPECT_EQ(RankManager::ClaimTopLeagueReward(10), 100000);
    EXPECT_EQ(engine::Prefs::GetInt("claimed_top_league_rewards"), 10);
    // League 10 is refused because it has just been claimed; 0 and 11 are refused because they are
    // not leagues.
    EXPECT_FALSE(RankManager::CheckTopLeagueRewardAvailable(10));
    EXPECT_FALSE(RankManager::CheckTopLeagueRewardAvailable(0));
    EXPECT_FALSE(RankManager::CheckTopLeagueRewardAvailable(11));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "leage out of range"));
}

TEST_F(RankManagerTest, StoredValuesOutOfRange) {
    struct Row {
        int league, rank, points, top, claimed;
        int wantLeague, wantRank, wantPoints, wantTop, wantClaimed;
    };
    // The first five numbers are stored and the last five are expected after loading. Most values
    // move to the nearest limit, such as league 99 to 10 or -40 points to 50. A rank of 0 is
    // different: it becomes 100, the worst place, not 1.
    const Row rows[] = {
        {0, 50, 300, 0, 0, 1, 50, 300, 0, 0},
        {99, 50, 300, 4, 2, 10, 50, 300, 4, 2},
        {-3, 0, -40, 15, -2, 1, 100, 50, 10, 0},
        {4, 101, 300, -1, 12, 4, 100, 300, 0, 10},
    };
    for (const Row& r : rows) {
        // Without this, a warning from an earlier row would satisfy the check at the end of the
        // loop.
        log.Clear();
        engine::Prefs::SetInt("you_league", r.league);
        engine::Prefs::SetInt("you_rank", r.rank);
        engine::Prefs::SetInt("you_rank_points", r.points);
        engine::Prefs::SetInt("you_top_league", r.top);
        engine::Prefs::SetInt("claimed_top_league_rewards", r.claimed);
        RankManager::LoadData();
        EXPECT_EQ(RankManager::youLeague(), r.wantLeague) << r.league;
        EXPECT_EQ(RankManager::youRank(), r.wantRank) << r.rank;
        EXPECT_EQ(RankManager::youRankPoints, r.wantPoints) << r.points;
        EXPECT_EQ(RankManager::youTopLeague, r.wantTop) << r.top;
        EXPECT_EQ(RankManager::claimedTopLeagueReward(), r.wantClaimed) << r.claimed;
        bool anyOff = r.league != r.wantLeague || r.rank != r.wantRank || r.points != r.wantPoints ||
                      r.top != r.wantTop || r.claimed != r.wantClaimed;
        EXPECT_EQ(Logged(engine::LogLevel::Warning, "out of range"), anyOff);
    }
}

TEST_F(RankManagerTest, UpdateDataRecordsTheLeagueBeaten) {
    // A league past the top is clamped before it is recorded.
    RankManager::UpdateData(14, 5, 900);
    // 14 becomes league 10, and being in league 10 means that 9 was beaten. Recording before the
    // limit was applied would give 13.
    EXPECT_EQ(RankManager::youLeague(), 10);
    EXPECT_EQ(RankManager::youTopLeague, 9);
    RankManager::ResetState();

    // Standing in league 3 records 2 as beaten. The reset above is needed because the 9 recorded
    // earlier is higher than any value expected here.
    RankManager::UpdateData(3, 99, 200);
    EXPECT_EQ(RankManager::youTopLeague, 2);
    RankManager::UpdateData(3, 40, 250);
    EXPECT_EQ(RankManager::youTopLeague, 2);
    // The last points are those held before the latest update, 200 from the first call, not the
    // new 250.
    EXPECT_EQ(RankManager::youLastRankPoints, 200);
    RankManager::youTopLeague = 3;  // already beaten: playing on in it changes nothing
    RankManager::UpdateData(3, 50, 250);
    EXPECT_EQ(RankManager::youTopLeague, 3);
    // In league 10 the rank decides: at rank 1 the league itself counts as beaten, so 10 is
    // recorded and not 9.
    RankManager::UpdateData(10, 1, 900);
    EXPECT_EQ(RankManager::youTopLeague, 10);
}

TEST_F(RankManagerTest, ResetAllWritesAFreshRecord) {
    engine::Prefs::SetInt("you_league", 6);
    engine::Prefs::SetInt("claimed_top_league_rewards", 5);
    RankManager::LoadData();
    RankManager::ResetAll();
    EXPECT_EQ(engine::Prefs::GetInt("you_league"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("you_rank"), 100);
    EXPECT_EQ(engine::Prefs::GetInt("you_rank_points"), 100);
    // The default of -1 tells a stored 0 from a missing key, so this proves that the zero was
    // really written.
    EXPECT_EQ(engine::Prefs::GetInt("you_top_league", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("claimed_top_league_rewards", -1), 0);
}

}  // namespace progress_test
