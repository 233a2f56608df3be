// The battle parameters the menus hand to a battle: fighter counts, the opponents' names, looks
// and head items, their skill levels and reaction times.
#include <algorithm>
#include <map>
#include <set>

#include "flow_fixture.hpp"

using namespace gameplay;
using flow_test::FlowTest;

// The tutorial flag lowers the count in SetRankedMode() alone; free play sets four fighters even
// while the flag is on. The opponents' lists hold one entry fewer than totalPlayers, since the
// player has none.
TEST_F(FlowTest, RankedSetUpInTheTutorialHasTwoFightersEveryOtherSetUpFour) {
    GamePlayManager::isTutorial = true;
    GamePlayManager::SetRankedMode();
    EXPECT_EQ(GamePlayManager::totalPlayers, 2);
    EXPECT_EQ(GamePlayManager::_aiEqms.size(), 1u);
    GamePlayManager::SetFreePlayMode(3);
    EXPECT_EQ(GamePlayManager::totalPlayers, 4);
    GamePlayManager::isTutorial = false;
    GamePlayManager::SetRankedMode();
    EXPECT_EQ(GamePlayManager::totalPlayers, 4);
    EXPECT_EQ(GamePlayManager::_aiEqms.size(), 3u);
    EXPECT_EQ(GamePlayManager::_aiAvatar.size(), 3u);
}

TEST_F(FlowTest, SetUpsResetThePayoutAndTheSwitches) {
    // These values are static and outlive a battle, so each is first set to the opposite of what a
    // set-up must leave behind.
    GamePlayManager::battleCoinsAmount = 300;
    GamePlayManager::battlePointsAmount = 12;
    GamePlayManager::useRankProtection = true;
    GamePlayManager::canShield = true;
    GamePlayManager::canSkill = false;
    GamePlayManager::SetFreePlayMode(7);
    EXPECT_EQ(GamePlayManager::play_mode, GamePlayManager::PlayMode::FreePlay);
    EXPECT_EQ(GamePlayManager::play_league(), 7);
    EXPECT_EQ(GamePlayManager::battleCoinsAmount, 0);
    EXPECT_EQ(GamePlayManager::battlePointsAmount, 0);
    EXPECT_FALSE(GamePlayManager::useRankProtection);
    EXPECT_FALSE(GamePlayManager::canShield);
    EXPECT_TRUE(GamePlayManager::canSkill);

    RankManager::SetYouLeague(2);
    GamePlayManager::SetRankedMode();
    EXPECT_EQ(GamePlayManager::play_league(), 2) << "ranked battles are fought in the player's league";
    // The league of the last free-play set-up is kept beside the ranked one, so a ranked battle
    // does not overwrite it.
    EXPECT_EQ(GamePlayManager::_currentFreePlayLeague, 7);
}

TEST_F(FlowTest, RankedBattlesKeepTheOpponentsNamesAndFreePlayDrawsNewOnes) {
    // Read before any draw: the tables fill themselves.
    std::vector<std::string> first;
    // Opponent ids start at 1, so id 1 is entry 0 of the vectors here.
    for (int id = 1; id <= 3; ++id) first.push_back(GamePlayManager::GetAIName(id));
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 3u);
    for (const auto& n : first) EXPECT_FALSE(n.empty());
    for (int id = 1; id <= 3; ++id) {
        EXPECT_GE(GamePlayManager::GetAIAvatar(id), 1001);
        EXPECT_LE(GamePlayManager::GetAIAvatar(id), 1014);
        // -1 stands for no head item; other ids run from 1001 to 1032.
        const int eqm = GamePlayManager::GetAIEqmID(id);
        EXPECT_TRUE(eqm == -1 || (eqm >= 1001 && eqm <= 1032)) << eqm;
    }

    GamePlayManager::SetRankedMode();
    GamePlayManager::SetRankedMode();
    for (int id = 1; id <= 3; ++id) EXPECT_EQ(GamePlayManager::GetAIName(id), first[id - 1]);

    GamePlayManager::SetFreePlayMode(2);
    std::vector<std::string> drawn;
    for (int id = 1; id <= 3; ++id) drawn.push_back(GamePlayManager::GetAIName(id));
    // The lists are compared as a whole, so a single name may turn up again in the new draw.
    EXPECT_NE(drawn, first);
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 3u);

    GamePlayManager::SetRankedMode();
    for (int id = 1; id <= 3; ++id) EXPECT_EQ(GamePlayManager::GetAIName(id), drawn[id - 1]) << "the free-play names stay";
}

TEST_F(FlowTest, OpponentsHeadItemsComeFromTheirRangesBetterOnesFirstThenShuffled) {
    // With four fighters and 32 items the three draws come from 4..32, 2..30 and 0..28 (0 is no
    // item); the shuffle hides which was which, so each set must fit the three ranges somehow.
    const int ranges[3][2] = {{4, 32}, {2, 30}, {0, 28}};
    // Takes a copy because it sorts it: next_permutation visits every order only when it starts
    // from the sorted one. For 0, 5, 30 the order 5, 30, 0 fits the ranges. Two zeros can never
    // fit, as only the third range contains 0, so a draw has at most one fighter without an item.
    auto fits = [&](std::vector<int> ns) {
        std::sort(ns.begin(), ns.end());
        do {
            bool ok = true;
            for (int i = 0; i < 3; ++i) ok = ok && ns[i] >= ranges[i][0] && ns[i] <= ranges[i][1];
            if (ok) return true;
        } while (std::next_permutation(ns.begin(), ns.end()));
        return false;
    };
    // RandomAIEqm() sizes its list from totalPlayers, so that must be set before the call.
    GamePlayManager::totalPlayers = 4;
    const int draws = 29000;
    int none = 0;
    std::map<int, int> firstSlot;
    std::set<int> seen;
    for (int d = 0; d < draws; ++d) {
        GamePlayManager::RandomAIEqm();
        ASSERT_EQ(GamePlayManager::_aiEqms.size(), 3u);
        std::vector<int> ns;
        for (int id : GamePlayManager::_aiEqms) {
            // Brings ids onto the scale of the ranges: 1032 becomes 32, and no item becomes 0.
            ns.push_back(id == -1 ? 0 : id - 1000);
            seen.insert(id);
            none += id == -1 ? 1 : 0;
        }
        ASSERT_TRUE(fits(ns)) << ns[0] << " " << ns[1] << " " << ns[2];
        ++firstSlot[GamePlayManager::_aiEqms[0] == -1 ? 0 : 1];
    }
    EXPECT_TRUE(seen.count(1032) && seen.count(1001) && seen.count(-1));
    // One no-item in 29 draws of the third range: about 1000 here.
    EXPECT_GT(none, 850);
    // The spread of this count is about 31, so the band of 150 to each side is nearly five times
    // that and leaves room for chance.
    EXPECT_LT(none, 1150);
    // Shuffled: the no-item lands in the first entry too, about a third of the time.
    EXPECT_GT(firstSlot[0], 250);

    GamePlayManager::totalPlayers = 2;
    GamePlayManager::RandomAIEqm();
    EXPECT_EQ(GamePlayManager::_aiEqms.size(), 1u);
    EXPECT_EQ(GamePlayManager::GetAIEqmID(2), -1) << "a fighter the battle does not have wears nothing";
}

TEST_F(FlowTest, OpponentsSkillLevelFollowsTheLeague) {
    struct Case {
        int league, lo, hi;
    };
    // Up to league 4 the levels run from 1 to the league itself, and from league 5 on the cases
    // expect 5 to 10.
    for (Case c : {Case{1, 1, 1}, Case{4, 1, 4}, Case{5, 5, 10}, Case{10, 5, 10}}) {
        GamePlayManager::SetFreePlayMode(c.league);
        std::set<int> levels;
        // With 400 draws over at most six levels, an even draw practically cannot miss one. The
        // lowest, the highest and the number of distinct levels together rule out gaps.
        for (int i = 0; i < 400; ++i) levels.insert(GamePlayManager::GetAISkillLv());
        EXPECT_EQ(*levels.begin(), c.lo) << "league " << c.league;
        EXPECT_EQ(*levels.rbegin(), c.hi) << "league " << c.league;
        EXPECT_EQ(static_cast<int>(levels.size()), c.hi - c.lo + 1) << "league " << c.league;
    }
}

TEST_F(FlowTest, OpponentsReactInFiveSecondsInTheTutorialWhateverTheLeague) {
    GamePlayManager::SetFreePlayMode(10);
    // The flag is read when the response is asked for, so changing it needs no new set-up. Without
    // it, league 10 answers within 0.15 to 0.25 s.
    GamePlayManager::isTutorial = true;
    EXPECT_FLOAT_EQ(GamePlayManager::GetAIResponse(), 5.0f);
    GamePlayManager::isTutorial = false;
    for (int i = 0; i < 50; ++i) {
        const float r = GamePlayManager::GetAIResponse();
        EXPECT_GE(r, 0.15f);
        EXPECT_LE(r, 0.25f);
    }
}

TEST_F(FlowTest, BattleColoursExcludeThePlayersOwn) {
    auto& holder = engine::GameObject::Create("colours");
    holder.AddComponent<PlayerColorManager>();
    auto& gpm = engine::GameObject::Create("gpm").AddComponent<GamePlayManager>();
    Frames(1);
    ASSERT_NE(PlayerColorManager::instance, nullptr);
    // Four fighters need four different colours: the player's own and three others.
    ASSERT_GE(PlayerColorManager::instance->playerColors.size(), 4u);
    SO_GamePlaySetting setting;
    // The manager keeps a pointer to this local, so the scene events below may be raised only
    // while it is in scope.
    gpm._gameplaySetting = &setting;
    const int mine = PlayerColorManager::instance->playerColors[2]->id;
    PlayerInfo::SetColorID(mine);
    GamePlayManager::totalPlayers = 4;
    // The opponents' colours are drawn anew for each battle load, so one round could miss the
    // player's colour by luck; twenty make that unlikely.
    for (int round = 0; round < 20; ++round) {
        GameSceneManager::onSceneStartLoad.Raise("GamePlay");
        const Color own = PlayerColorManager::instance->GetColor(mine);
        EXPECT_EQ(setting.youColor, own);
        ASSERT_EQ(setting.AI_Colors.size(), 3u);
        for (const Color& c : setting.AI_Colors) EXPECT_NE(c, own);
    }
    // Only a battle asks for colours.
    setting.AI_Colors.clear();
    GameSceneManager::onSceneStartLoad.Raise("Lobby");
    EXPECT_TRUE(setting.AI_Colors.empty());
}
