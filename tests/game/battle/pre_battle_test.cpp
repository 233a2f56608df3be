// The screens before the fight: the waiting-for-opponents cards and the countdown's marks.
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/battle/countdown.hpp"
#include "game/battle/ui_wait_for_opponents.hpp"
#include "game/battle/ui_wait_for_opponents_card.hpp"
#include "tests/game/battle/battle_fixture.hpp"

namespace battle_test {
namespace {

using gameplay::GamePlayManager;
using gameplay::utils::UI_WaitForOpponents;
using gameplay::utils::UI_WaitForOpponents_Card;

// Drives the waiting screen and the countdown frame by frame and reads their state back. SetUp
// loads an empty Loading scene; Panel then builds a fresh waiting screen inside it. The tests put
// the player count, names, colours and head items into the static game state before calling Panel,
// and look at the cards after the first frame. The countdown test uses no panel and hangs its
// object on a canvas of its own. Time checks allow a few frames of slack, because a change is
// noticed between frames.
class PreBattleTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        engine::SceneManager::Register("Loading", -1, [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Loading");
        Frames(1);
    }
    // The panel as the loading scene holds it: built while switched off, switched on to show.
    UI_WaitForOpponents& Panel() {
        auto& canvas = engine::ui::CreateCanvas("LoadingScreen");
        auto& panel = engine::ui::CreateRect("WaitForOpponents", canvas.transform()).gameObject();
        panel.SetActive(false);
        auto& screen = UI_WaitForOpponents::Build(panel);
        panel.SetActive(true);
        return screen;
    }
    static std::string Name(UI_WaitForOpponents_Card& c) { return c._txtName->text(); }
    // An opponent's card object is switched on while the player still waits; the inner _card
    // object is what appears on arrival, so arrival is read from it.
    static bool FaceShown(UI_WaitForOpponents_Card& c) { return c._card->activeSelf(); }
};

TEST_F(PreBattleTest, OneOpponentArrivesBetweenOneAndTwoSecondsAndTheScreenThenFadesAndHides) {
    GamePlayManager::totalPlayers = 2;
    gameplay::RankManager::youRankPoints = 321;
    int ready = 0;
    auto& screen = Panel();
    // Set before the first frame runs, so the callback is in place before the wait can end.
    screen.onReady = [&] { ++ready; };
    Frames(1);
    ASSERT_EQ(screen._cards.size(), 4u);
    auto& you = *screen._cards[0];
    auto& rival = *screen._cards[1];
    // Two players in total leave one to wait for; the cards beyond the player count are switched
    // off below.
    EXPECT_EQ(screen._waitPlayers, 1);
    EXPECT_EQ(Name(you), gameplay::PlayerInfo::playerName());
    EXPECT_EQ(you._txtPRank->text(), "321");
    EXPECT_EQ(you._nameMark->color(), you._colorYou);
    EXPECT_EQ(Name(rival), GamePlayManager::GetAIName(1));
    EXPECT_EQ(rival._nameMark->color(), rival._colorOpp);
    EXPECT_FALSE(screen._cards[2]->gameObject().activeSelf());
    EXPECT_FALSE(screen._cards[3]->gameObject().activeSelf());

    const float start = engine::Time::time();
    Frames(2);
    EXPECT_TRUE(FaceShown(you));
    EXPECT_FALSE(FaceShown(rival));
    ASSERT_TRUE(RunUntil([&] { return FaceShown(rival); }, 2.5f));
    const float arrived = engine::Time::time() - start;
    // The clock starts one frame after the panel was switched on, so a one-second arrival may
    // measure up to a frame short.
    EXPECT_GE(arrived, 1.0f - kDt);
    EXPECT_LE(arrived, 2.0f + 2 * kDt);
    ASSERT_TRUE(RunUntil([&] { return !screen.gameObject().activeSelf(); }, 3));
    // The steps after the arrival add up to 2.2 s, which the 3 s limit above leaves room for.
    EXPECT_NEAR(engine::Time::time() - start - arrived, 0.5f + 0.2f + 1.5f, 6 * kDt);
    EXPECT_TRUE(screen._ready);
    EXPECT_EQ(ready, 1);
    EXPECT_FLOAT_EQ(screen._group->alpha, 0);
}

TEST_F(PreBattleTest, CardsTakeTheSetUpsColoursExceptOpaqueBlackAndOnlyRealHeadItems) {
    GamePlayManager::totalPlayers = 4;
    gameplay::PlayerInfo::color = gameplay::Color(0, 0, 0, 1);  // no colour chosen
    // Card i takes entry i - 1 of these three lists, because card 0 is the player's.
    gameplay::SO_GamePlaySetting::Shared().AI_Colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    GamePlayManager::_aiEqms = {1001, -1, 999};
    GamePlayManager::_aiNames = {gameplay::PlayerInfo::playerName(), "Bob", "Ann"};
    auto& screen = Panel();
    Frames(1);
    EXPECT_EQ(screen._cards[0]->figureColor(), gameplay::Color(1, 1, 1, 1)) << "the figure's own colour";
    // Green has a luminance of 0.7152, above the 0.4 floor checked below, so it comes through
    // unchanged. Red (0.2126) and blue (0.0722) fall under that floor, which makes this the card
    // to compare exactly.
    EXPECT_EQ(screen._cards[2]->figureColor(), gameplay::Color(0, 1, 0, 1));
    // Dark fighters are lifted toward white on the dark card, keeping their hue; bright ones stay.
    auto luminance = [](const gameplay::Color& c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; };
    // The grey has a luminance of 0.02 and the blue about 0.075, so both need lifting.
    for (const gameplay::Color& dark : {gameplay::Color(0.02f, 0.02f, 0.02f, 1), gameplay::Color(0.05f, 0.05f, 0.4f, 1)}) {
        screen._cards[0]->SetColor(dark);
        const gameplay::Color shown = screen._cards[0]->figureColor();
        EXPECT_GE(luminance(shown), 0.4f - 1e-4f);
        // Blue must still lead red by more than 0.1 for the blue fighter (0.4 against 0.05), and
        // must not start to lead for the grey one.
        EXPECT_EQ(shown.z > shown.x + 0.1f, dark.z > dark.x + 0.1f) << "the hue stays";
        EXPECT_EQ(shown.w, 1);
    }
    EXPECT_EQ(screen._cards[1]->shownEqm(), 1001);
    EXPECT_EQ(screen._cards[1]->_eqmHead->children().size(), 1u);
    EXPECT_EQ(screen._cards[2]->_eqmHead->children().size(), 0u);
    EXPECT_EQ(screen._cards[3]->_eqmHead->children().size(), 0u) << "no item 999";
    // The plate compares names: an opponent named like the player gets the player's tint.
    EXPECT_EQ(screen._cards[1]->_nameMark->color(), screen._cards[1]->_colorYou);
    EXPECT_EQ(screen._cards[2]->_nameMark->color(), screen._cards[2]->_colorOpp);
    const int shown = static_cast<int>(screen._cards[1]->gameObject().activeSelf()) +
                      static_cast<int>(screen._cards[2]->gameObject().activeSelf()) +
                      static_cast<int>(screen._cards[3]->gameObject().activeSelf());
    EXPECT_EQ(shown, 3);
}

TEST_F(PreBattleTest, TheCountdownShowsGoWhenTheFightersAreReleasedAndThenRemovesItself) {
    auto& canvas = engine::ui::CreateCanvas("HUD");
    // The reference turns false once the countdown is destroyed, so the loop tests it before each
    // use and the last check can read it afterwards.
    engine::Ref<gameplay::Countdown> countdown = &gameplay::Countdown::Create(&canvas.transform());
    ASSERT_TRUE(countdown->label);
    std::vector<std::pair<float, std::string>> marks;
    const float start = engine::Time::time();
    // The 5 s limit keeps a countdown that never removes itself from hanging the test; the check
    // after the loop then fails.
    while (countdown && engine::Time::time() - start < 5) {
        // A mark is stored when the text changes, with the time since the start. The empty test
        // comes first because back() needs an element.
        if (marks.empty() || marks.back().second != countdown->shown())
            marks.emplace_back(engine::Time::time() - start, countdown->shown());
        Frames(1);
    }
    EXPECT_FALSE(countdown) << "gone after the count";
    ASSERT_EQ(marks.size(), 5u);  // nothing yet, then 3, 2, 1, GO!
    EXPECT_EQ(marks[4].second, "GO!");
    EXPECT_NEAR(marks[4].first, gameplay::GamePlay::kCountdownSeconds, 3 * kDt);
}

}  // namespace
}  // namespace battle_test
