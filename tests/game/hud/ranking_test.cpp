// The ranking screen on its own: where the player lands in the table, promotions, the points
// floor, the rows around the bottom of the table and the buttons held back by a pending reward.
#include <algorithm>
#include <cmath>

#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/hud/hud_names.hpp"
#include "game/hud/league_panel_animation.hpp"
#include "game/hud/ui_ranking_list_bar.hpp"
#include "game/hud/ui_ranking_screen.hpp"
#include "game/progress/rank_manager.hpp"
#include "hud_fixture.hpp"

using namespace gameplay;
using hud_test::HudTest;
using utils::UI_RankingListBar;
using utils::UI_RankingScreen;

namespace {
class RankingTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        LaunchIntoLobby();  // analytics up, so the screen's events can be read back
        HudPrefabs::Register();
        canvas = &engine::ui::CreateCanvas("Canvas");
    }
    void TearDown() override {
        // A static flag outlives the test that set it; left on, later climbs would move 35 places.
        RankManager::_fastRank = false;
        HudTest::TearDown();
    }
    // A screen that reads the given standing instead of the profile (and saves nothing).
    UI_RankingScreen& Preview(int league, int rank, int points, int got) {
        // The fields are filled between creation and the first frame, so the screen finds them
        // when that frame sets it up; after Frames(1) they would come too late.
        engine::GameObject* go = engine::Instantiate(HudPaths::kRankingScreen, &canvas->transform());
        auto* s = go->GetComponent<UI_RankingScreen>();
        s->test_test = true;
        s->test_league = league;
        s->test_rank = rank;
        s->test_rankPoints = points;
        s->test_getPoints = got;
        Frames(1);
        return *s;
    }
    // The places the current list shows, top to bottom, active rows only.
    static std::vector<int> Places(UI_RankingScreen& s) {
        std::vector<int> out;
        for (engine::Transform* t : s._currentList->transform().children()) {
            auto* row = t->gameObject().GetComponent<UI_RankingListBar>();
            // A row can be active yet fully transparent; the player sees no place there, so it is
            // left out.
            if (row && t->gameObject().activeSelf() && row->alpha() > 0) out.push_back(row->rank());
        }
        return out;
    }
    engine::Canvas* canvas = nullptr;
};
}  // namespace

TEST_F(RankingTest, FirstPlaceInTheTopLeagueStaysFirstAndListsTheTopSix) {
    UI_RankingScreen& s = Preview(10, 1, 900, 25);
    EXPECT_EQ(s._newRank, 1);
    EXPECT_EQ(s._newLeague, 10);
    EXPECT_FALSE(s._youBar->gameObject().activeSelf()) << "no move: the player's row is in the list";
    EXPECT_EQ(Places(s), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(s._txtLeagueName->text(), "Immortal League");
    EXPECT_EQ(s._txtGetPoints->text(), "+25");
}

TEST_F(RankingTest, PassingFirstPlacePromotesAndClimbsTwiceWithTheLastTenPointsInTheNewLeague) {
    RankManager::_fastRank = true;  // a win moves 35 places up
    UI_RankingScreen& s = Preview(2, 3, 400, 20);
    EXPECT_EQ(s._newLeague, 3);
    // Place 3 less 35 is -32, past the top; adding 98 carries the rest of the climb into the next
    // league, at place 66. The floor of 10 matters only when that sum comes out smaller.
    EXPECT_EQ(s._newRank, std::max(3 - 35 + 98, 10));
    EXPECT_EQ(s._youBar->rank(), 3);
    auto* anim = s._leaguePanel->GetComponent<LeaguePanelAnimation>();
    ASSERT_TRUE(RunUntil([&] { return s.motionsCompleted() == 1; }, 5));
    EXPECT_EQ(s._youBar->rank(), 1) << "first the climb to the top of the old league";
    // 400 is the total with the win already in it. The first climb stops ten short, at 390, and
    // the second brings the bar to 400.
    EXPECT_EQ(s._youBar->points(), 390);
    Frames(1);
    EXPECT_EQ(anim->state(), "Up");
    ASSERT_TRUE(RunUntil([&] { return s.motionsCompleted() == 2; }, 8));
    EXPECT_EQ(s._txtLeagueName->text(), "Silver League");
    EXPECT_EQ(s._youBar->rank(), s._newRank) << "then from the bottom of the new one";
    EXPECT_EQ(s._youBar->points(), 400);
}

TEST_F(RankingTest, AClimbStartsOnThePlayersOldPlaceAndEndsWithTheTableInOrder) {
    for (int from : {100, 40}) {
        UI_RankingScreen& s = Preview(1, from, 124, 24);
        ASSERT_LT(s._newRank, from) << "a win climbs";
        // The bar sits on the list's second row: the row under it is the player's old place.
        const auto& rows = s._currentList->transform().children();
        const float offset = s._currentList->GetComponent<engine::RectTransform>()->anchoredPosition().y;
        // The offset divided by the bar height is the number of rows scrolled past, and one more
        // reaches the second row: an offset of 3 bars gives index 4. Rounding absorbs float error
        // that truncation could turn into the row above.
        const std::size_t under = static_cast<std::size_t>(std::lround(offset / s._barHeight)) + 1;
        ASSERT_LT(under, rows.size());
        EXPECT_EQ(rows[under]->gameObject().GetComponent<UI_RankingListBar>()->rank(), from);
        EXPECT_EQ(s._youBar->rank(), from);

        ASSERT_TRUE(RunUntil([&] { return s.motionsCompleted() == 1; }, 8));
        // The moving bar enters the table by itself. The row at _youNewRankPlace is skipped below
        // because the bar now stands for that place, and counting both would report it twice.
        std::vector<std::pair<int, int>> table{{s._youBar->rank(), s._youBar->points()}};
        for (engine::Transform* t : s._currentList->transform().children()) {
            auto* row = t->gameObject().GetComponent<UI_RankingListBar>();
            if (row && t->gameObject().activeSelf() && row->alpha() > 0 && row != s._youNewRankPlace.get())
                table.emplace_back(row->rank(), row->points());
        }
        std::sort(table.begin(), table.end());
        // Once sorted by place, neighbours must have rising places and strictly falling points, so
        // a tie in either fails. Gaps between places are allowed.
        for (std::size_t i = 1; i < table.size(); ++i) {
            EXPECT_LT(table[i - 1].first, table[i].first) << "from " << from << ": place " << table[i].first << " twice";
            EXPECT_GT(table[i - 1].second, table[i].second)
                << "from " << from << ": place " << table[i].first << " has as many points as the one above";
        }
        engine::Destroy(&s.gameObject());
        Frames(1);
    }
}

TEST_F(RankingTest, PointsBelowFiftyAreShownAndSavedAsFifty) {
    RankManager::UpdateData(4, 40, 60);
    RankManager::YouGotRankPoints(-25);  // a loss: 35 points
    // Made directly, not through Preview, because this test needs the saved standing to be read
    // and written back.
    engine::GameObject* go = engine::Instantiate(HudPaths::kRankingScreen, &canvas->transform());
    auto& s = *go->GetComponent<UI_RankingScreen>();
    Frames(1);
    EXPECT_EQ(s._gotPoints, -25);
    EXPECT_EQ(s._txtGetPoints->text(), "-25");
    EXPECT_GT(s._newRank, 40) << "a loss moves down";
    EXPECT_EQ(s._newPoints, 50);
    EXPECT_EQ(RankManager::youRankPoints, 50);
    // The fallback of -1 makes a key that was never written fail the check.
    EXPECT_EQ(engine::Prefs::GetInt("you_rank_points", -1), 50);
    EXPECT_EQ(engine::Prefs::GetInt("you_rank", -1), s._newRank);
    ASSERT_TRUE(RunUntil([&] { return s.motionsCompleted() == 1; }, 5));
    EXPECT_EQ(s._youBar->rank(), s._newRank);
    EXPECT_EQ(s._youBar->points(), 50);
}

TEST_F(RankingTest, NearTheBottomTheListShowsPlacesNinetySixToAHundred) {
    UI_RankingScreen& s = Preview(1, 98, 60, 0);
    // No points gained means no move, and the window reaches two places to either side of 98,
    // ending exactly at 100.
    EXPECT_EQ(s._newRank, 98);
    EXPECT_EQ(Places(s), (std::vector<int>{96, 97, 98, 99, 100}));
}

TEST_F(RankingTest, ButtonsWaitForAPendingTopOfLeagueReward) {
    // 35 places up from 5 would pass the top, but league 10 has no next league to climb into, so
    // the result is held at 1.
    RankManager::_fastRank = true;
    UI_RankingScreen& s = Preview(10, 5, 900, 30);
    EXPECT_EQ(s._newRank, 1);
    EXPECT_TRUE(s._showRewardsPopup) << "Immortal's reward has not been paid";
    EXPECT_EQ(analytics->Count("league10_rank1"), 1);
    // The listener count serves as the probe: an accepted press removes the play button's
    // listeners, so an unchanged count shows that the press was ignored.
    const int clicks = static_cast<int>(s._btnPlay->onClick.Count());
    s.OnPressPlay();
    s.OnPressLobby();
    EXPECT_EQ(static_cast<int>(s._btnPlay->onClick.Count()), clicks) << "inert: still listening, nothing done";
    // Nothing here dismisses the reward; the flag clears as the screen runs on, and the same press
    // then goes through.
    ASSERT_TRUE(RunUntil([&] { return !s._showRewardsPopup; }, 8));
    s.OnPressPlay();
    EXPECT_EQ(s._btnPlay->onClick.Count(), 0u) << "the press took its listeners away";
}
