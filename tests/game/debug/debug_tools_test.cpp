// The debug tools: how the panel opens, what its shortcuts change (through the names scripts
// use), the on-screen log, the frame-rate read-out and the shuffles.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>

#include "engine/app/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/prefs.hpp"
#include "engine/io/resources.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/debug/debug_actions.hpp"
#include "game/debug/fps_display.hpp"
#include "game/debug/game_debug.hpp"
#include "game/debug/game_debug_panel.hpp"
#include "game/debug/on_screen_log.hpp"
#include "game/debug/utilz.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/rank_manager.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/progress/stat_manager.hpp"
#include "game/services/adz.hpp"
#include "tests/support/game_test.hpp"

namespace {
using orvane::debug::GameDebug;
using orvane::debug::RunDebugAction;
using gameplay::CoinManager;
using gameplay::RankManager;

// Runs the debug tools in a frame loop and checks both what they change in memory and what reaches
// engine::Prefs. SetUp loads the rank, coin and stat managers, whose values are static and so
// outlive a single test. Shortcuts are fired by name through RunDebugAction, and taps are fed as
// pointer presses. SceneManager::Reset stands in for a relaunch: the debug objects go, while the
// stored preferences stay. The shuffle test needs none of this and runs without the fixture.
class DebugToolsTest : public test_support::GameTest {
protected:
    // The frame length is set here because the constructor runs before SetUp, where the base
    // fixture does its own set-up.
    DebugToolsTest() : GameTest({.dataPrefix = "debug_tools"}) {
        appOptions = engine::Application::Options{true, kDt, 60};
    }
    void SetUp() override {
        test_support::GameTest::SetUp();
        RankManager::LoadData();
        CoinManager::Load();
        gameplay::StatManager::Load();
        // A static flag that the shortcuts test switches on, so it is put back before each test.
        orvane::adz::Adz::noInterstitialAd = false;
        AddInput();
    }
    // A press and release at a viewport point, then `gap` real seconds.
    void Tap(float gap, engine::Vector2 at = {0.03f, 0.98f}) {
        // The frame with the pointer down counts towards the gap, hence the - 1: a gap of 0.2 s is
        // 4 frames, one pressed and three released. Adding 0.5 rounds to the nearest frame, as
        // 0.45 / 0.05 may land just below 9. The gaps used here are at least 0.1 s, which leaves
        // the release a frame of its own.
        engine::Input::FeedPointer(true, at);
        Frames(1);
        engine::Input::FeedPointer(false, at);
        Frames(std::max(0, static_cast<int>(gap / kDt + 0.5f) - 1));
    }
    // Drops the reason for a refusal; tests that check the reason call RunDebugAction themselves.
    // Without a value the action receives a JSON null.
    static bool Run(const std::string& action, const nlohmann::json& value = {}) {
        std::string why;
        return RunDebugAction(action, value, why);
    }

    static constexpr float kDt = 0.05f;
};

TEST_F(DebugToolsTest, ThreeQuickTapsOpenThePanelAndASlowTapStartsTheCountAgain) {
    // The limit applies between neighbouring taps, not to the whole series: 0.45 s twice still
    // opens the panel although the taps span 0.9 s, while a single pause of 0.6 s makes the next
    // tap number one. Opening sets the count back to 0.
    struct Case {
        std::vector<float> gaps;  // real seconds after each tap
        bool opens;
        int count;  // taps counted afterwards
    } cases[] = {
        {{0.2f, 0.2f, 0.1f}, true, 0},
        {{0.2f, 0.6f, 0.1f}, false, 1},  // two taps, a pause, one tap
        {{0.45f, 0.45f, 0.1f}, true, 0},
        {{0.3f, 0.1f}, false, 2},
    };
    for (const Case& c : cases) {
        GameDebug& d = GameDebug::Create();
        Frames(1);
        for (float gap : c.gaps) Tap(gap);
        EXPECT_EQ(d.isOpen(), c.opens);
        EXPECT_EQ(d.count, c.count);
        // Presses outside the corner count for nothing.
        if (!c.opens) {
            // The last two points each match the corner in one coordinate, so both x and y have to
            // be tested.
            for (engine::Vector2 away : {engine::Vector2{0.5f, 0.5f}, engine::Vector2{0.03f, 0.5f}, engine::Vector2{0.5f, 0.98f}})
                Tap(0.1f, away);
            EXPECT_EQ(d.count, c.count);
        }
        // The next case needs a new panel with a count of 0; a surviving instance would bring the
        // old count along.
        engine::SceneManager::Reset();
        ASSERT_EQ(GameDebug::instance, nullptr);
    }
}

TEST_F(DebugToolsTest, ShortcutsChangeWhatTheySayAndUnknownOnesAreRefused) {
    EXPECT_TRUE(Run("coins", 250));
    EXPECT_EQ(CoinManager::totalCoins(), CoinManager::kStartCoins + 250);
    // Text, zero, a negative number, a fraction and a missing value are refused, and the balance
    // checked after the loop shows that none of them was partly applied.
    for (const nlohmann::json& bad : {nlohmann::json("many"), nlohmann::json(0), nlohmann::json(-5), nlohmann::json(2.5),
                                      nlohmann::json()}) {
        std::string why;
        EXPECT_FALSE(RunDebugAction("coins", bad, why)) << bad;
        EXPECT_FALSE(why.empty());
    }
    EXPECT_EQ(CoinManager::totalCoins(), CoinManager::kStartCoins + 250);

    struct RankCase {
        const char* action;
        int league, rank;
        // Points start at 100. A step that changes the league or rank adds 100 times the starting
        // league, in either direction: league_up from 3 gives 100 + 300 = 400, and rank_down in
        // league 6 gives 100 + 600 = 700. A step that is already at its end adds nothing, and the
        // reset leaves 100.
        int wantLeague, wantRank, wantPoints;
    } ranks[] = {
        {"league_up", 3, 40, 4, 10, 400},
        {"league_up", 10, 40, 10, 40, 100},  // the top league: nothing
        {"rank_up", 2, 8, 2, 5, 300},
        {"rank_up", 2, 30, 2, 20, 300},
        {"rank_up", 2, 5, 2, 5, 100},
        {"rank_down", 6, 95, 6, 100, 700},
        {"rank_down", 6, 100, 6, 100, 100},
        {"league_rank_reset", 7, 12, 1, 100, 100},
    };
    for (const RankCase& c : ranks) {
        RankManager::SetYouLeague(c.league);
        RankManager::SetYouRank(c.rank);
        // Set for each case, since the points are static and the case before may have raised them.
        RankManager::youRankPoints = 100;
        EXPECT_TRUE(Run(c.action)) << c.action;
        EXPECT_EQ(RankManager::youLeague(), c.wantLeague) << c.action << " from league " << c.league;
        EXPECT_EQ(RankManager::youRank(), c.wantRank) << c.action << " from rank " << c.rank;
        EXPECT_EQ(RankManager::youRankPoints, c.wantPoints) << c.action;
        // What the shortcut did is saved, not only in memory.
        if (c.wantRank != c.rank || c.wantLeague != c.league) {
            // The default of -1 is no valid rank or league, so a key that was never written fails
            // the check.
            EXPECT_EQ(engine::Prefs::GetInt("you_rank", -1), c.wantRank) << c.action;
            EXPECT_EQ(engine::Prefs::GetInt("you_league", -1), c.wantLeague) << c.action;
        }
    }

    EXPECT_TRUE(Run("fast_rank", true));
    EXPECT_TRUE(RankManager::_fastRank);
    // With the flag on, a call without a value switches it off.
    EXPECT_TRUE(Run("fast_rank"));
    EXPECT_FALSE(RankManager::_fastRank);
    EXPECT_TRUE(Run("no_interstitial", true));
    EXPECT_TRUE(orvane::adz::Adz::noInterstitialAd);

    std::string why;
    EXPECT_FALSE(RunDebugAction("make_me_rich", {}, why));
    EXPECT_NE(why.find("unknown debug action"), std::string::npos);
    for (const char* battle : {"win", "lose", "god"}) {
        EXPECT_FALSE(RunDebugAction(battle, {}, why)) << battle;
        // The same string still holds the previous refusal, so an exact match also shows that the
        // reason is replaced and not appended to.
        EXPECT_EQ(why, "no battle is running");
    }
    EXPECT_FALSE(RunDebugAction("fast_rank", "yes", why));
}

TEST_F(DebugToolsTest, WipingTheProfileLeavesNoOldValueToBeSavedBack) {
    // GetCoins adds to the balance, as the final check shows with its 10 coins.
    CoinManager::GetCoins(9000);
    gameplay::StatManager::UpgradeAttack();
    gameplay::StatManager::Save();
    RankManager::SetYouLeague(6);
    RankManager::SaveData();
    ASSERT_TRUE(Run("wipe_data"));
    // These read the managers' memory, which has to be reset along with the store; otherwise the
    // next save would write the old league and attack level back.
    EXPECT_EQ(RankManager::youLeague(), 1);
    EXPECT_EQ(gameplay::StatManager::lvAttack, 1);
    // The next change must start from the wiped balance, not from the 9500 held in memory.
    CoinManager::GetCoins(10);
    EXPECT_EQ(engine::Prefs::GetInt(CoinManager::key_totalCoins, -1), CoinManager::kStartCoins + 10);
}

TEST_F(DebugToolsTest, TheReadoutsStayHiddenUntilSwitchedOnAndTheSwitchIsRememberedAcrossLaunches) {
    // Asks for activeInHierarchy, so a read-out below a switched-off parent counts as hidden.
    auto fpsShown = [] {
        auto* fps = orvane::utilz::FPSDisplay::instance;
        return fps && fps->text() && fps->text()->gameObject().activeInHierarchy();
    };
    GameDebug& d = GameDebug::Create();
    Frames(1);
    ASSERT_TRUE(d._debugText);
    EXPECT_FALSE(d._debugText->activeSelf()) << "a fresh install is a player's, not a developer's";
    EXPECT_FALSE(fpsShown());
    EXPECT_FALSE(engine::Prefs::HasKey(GameDebug::key_debugLogText)) << "nothing stored by merely starting";
    d.ToggleDebugText(true);
    EXPECT_TRUE(d._debugText->activeSelf());
    EXPECT_TRUE(fpsShown());
    // The default is the opposite of the expected value here and in the later reads, so a missing
    // key cannot pass for a stored one.
    EXPECT_EQ(engine::Prefs::GetInt(GameDebug::key_debugLogText, 0), 1);

    engine::SceneManager::Reset();  // the next launch, with the same store: 1 still means shown
    GameDebug& next = GameDebug::Create();
    Frames(1);
    EXPECT_TRUE(next._debugText->activeSelf());
    EXPECT_TRUE(Run("debug_text", false));
    EXPECT_FALSE(next._debugText->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt(GameDebug::key_debugLogText, 1), 0);

    engine::SceneManager::Reset();  // --debug shows them for one run and stores nothing
    GameDebug::forceReadouts = true;
    GameDebug& forced = GameDebug::Create();
    Frames(1);
    // The flag is static and is cleared at once so that it does not reach other tests. The
    // read-outs stay on, because the choice has been made by the end of the first frame.
    GameDebug::forceReadouts = false;
    EXPECT_TRUE(forced._debugText->activeSelf());
    EXPECT_TRUE(fpsShown());
    EXPECT_EQ(engine::Prefs::GetInt(GameDebug::key_debugLogText, 1), 0);
}

TEST_F(DebugToolsTest, TheOnScreenLogKeepsTheLatestLinesFromAnyThread) {
    auto& log = orvane::utilz::OnScreenLog::Create();
    log.m_Lines = 3;
    Frames(1);
    for (int i = 1; i <= 4; ++i) engine::Log::Info("line {}", i);
    std::thread([] { engine::Log::Warning("from a worker"); }).join();
    Frames(1);
    EXPECT_EQ(log.Shown(), "\n> line 3\n> line 4\n> from a worker");
    ASSERT_TRUE(log._textBox);
    EXPECT_EQ(log._textBox->text(), log.Shown());

    log.gameObject().SetActive(false);  // hidden: it no longer listens
    engine::Log::Info("unseen");
    EXPECT_EQ(log.Shown().find("unseen"), std::string::npos);
}

TEST_F(DebugToolsTest, TheFrameRateIsReadOnceASecond) {
    // The whole part of the rate, plus one: a 1/60 s frame, a hair longer in floating point, reads 60.
    EXPECT_EQ(orvane::utilz::FPSDisplay::RateOf(1.0f / 60), 60);
    // 1 / 0.25 is 4, plus one gives 5. A frame time of 0 has no rate and reads 0.
    EXPECT_EQ(orvane::utilz::FPSDisplay::RateOf(0.25f), 5);
    EXPECT_EQ(orvane::utilz::FPSDisplay::RateOf(0), 0);
    auto& fps = orvane::utilz::FPSDisplay::Create();
    // Quarters and eighths are exact in binary, so 0.75 + 0.125 + 0.125 reaches one second without
    // a rounding error.
    Frames(3, 0.25f);  // three quarters of a second
    EXPECT_EQ(fps.fps, 0);
    Frames(1, 0.125f);
    Frames(1, 0.125f);  // a second has passed; the last frame took 1/8 s
    // The rate comes from the last frame alone, 1 / 0.125 + 1 = 9; an average over the second
    // would be about 5, as it held five frames.
    EXPECT_EQ(fps.fps, 9);
    EXPECT_EQ(fps.text()->text(), "fps:9");
    engine::Ref<orvane::utilz::FPSDisplay> second = &orvane::utilz::FPSDisplay::Create();
    Frames(1);
    EXPECT_EQ(orvane::utilz::FPSDisplay::instance, &fps);
    EXPECT_FALSE(second);  // a second read-out removes itself
}

TEST(UtilzTest, ShuffleKeepsTheValuesAndDrawsEveryOrderAlike) {
    // A fixed seed makes the counts the same on each run.
    engine::Random::InitState(77);
    std::map<std::vector<int>, int> seen;
    for (int n = 0; n < 6000; ++n) {
        std::vector<int> v = {1, 2, 3};
        orvane::utilz::Utilz::ShuffleArray(v);
        seen[v] += 1;
    }
    // An order that never came up has no entry in the map, so the loop below could not notice it;
    // the size check does.
    ASSERT_EQ(seen.size(), 6u);
    // 6000 shuffles over six orders give 1000 each on average. The standard deviation is about 29,
    // so 150 is roughly five of them.
    for (const auto& [order, times] : seen) EXPECT_NEAR(times, 1000, 150);

    std::vector<std::string> names = {"a", "b", "c", "d", "e"};
    orvane::utilz::Utilz::ShuffleArray(names);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

}  // namespace
