// The game manager's rules once the run is going: when an interstitial is due, the end of a
// battle, the ways into a battle, pausing and the return reminder, wiping the profile.
#include <set>

#include "flow_fixture.hpp"

using namespace gameplay;
using flow_test::FlowTest;

namespace {
// Shared start for the game manager's rules: a case launches through LaunchIntoLobby, sets
// counters and flags directly instead of playing battles, and then calls the manager through gm.
// The results are read back from the static battle parameters, the stored preferences, the log and
// the recorded scene loads.
class ManagerTest : public FlowTest {
protected:
    // A returning player who starts in the lobby.
    void LaunchIntoLobby() {
        // Stored before Launch, because the routing reads it during start-up: with no count the
        // run is a first launch and goes to the tutorial battle, not the lobby. A count the test
        // has stored itself is kept.
        if (!engine::Prefs::HasKey("playCount")) engine::Prefs::SetInt("playCount", 3);
        GameSetupOptions options;
        options.firstScene = GameManager::GameState::Lobby;
        Launch(options);
        ASSERT_TRUE(RunUntilScene("Lobby"));
        ASSERT_NE(GameManager::Instance, nullptr);
        gm = GameManager::Instance;
    }
    // Both flags are needed: with either one unset, CheckInterstitialAdTiming answers false
    // whatever the round.
    void PassTutorials() {
        SkillManager::SetTutorialPassed(true);
        StatManager::SetTutorialPassed(true);
    }
    // Null until LaunchIntoLobby has reached the lobby, or until a test that launches by itself
    // sets it.
    GameManager* gm = nullptr;
};
}  // namespace

namespace {
struct Timing {
    int timing;
    std::vector<int> dueRounds;  // of ranked rounds 0..8
};
class InterstitialTiming : public ManagerTest, public ::testing::WithParamInterface<Timing> {};
}  // namespace

TEST_P(InterstitialTiming, IsDueByTheRemoteTiming) {
    const Timing& c = GetParam();
    // Published before the launch, so that the value is there when the remote config is fetched.
    remote->published["interstitial_ad_timing"] = std::to_string(c.timing);
    LaunchIntoLobby();
    // Waits for the remote values, so that the rounds are judged by the published timing and not
    // by the default, which is 4 when nothing is published.
    ASSERT_TRUE(RunUntil([] { return orvane::firebase::RemoteConfigValue::ready; }, 10));
    PassTutorials();
    std::vector<int> due;
    for (int round = 0; round <= 8; ++round) {
        // The check works from this counter, so setting it replaces playing up to eight ranked
        // battles.
        GamePlayManager::rankedPlayCount = round;
        if (gm->CheckInterstitialAdTiming()) due.push_back(round);
    }
    EXPECT_EQ(due, c.dueRounds);
    EXPECT_NE(Line("ad place 1"), nullptr);
    // The log is searched by part of a line. The closing space ends the number, so a timing of 1
    // can't be met by a longer one such as 10.
    EXPECT_NE(Line("round 4 ad timing " + std::to_string(c.timing) + " "), nullptr);
}

// A timing of 0 turns the ads off, -1 and 1 both mean each round from the first, and 4 gives the
// multiples 4 and 8. Round 0 is not due in any row, although 0 also divides by 4.
INSTANTIATE_TEST_SUITE_P(Timings, InterstitialTiming,
                         ::testing::Values(Timing{0, {}}, Timing{-1, {1, 2, 3, 4, 5, 6, 7, 8}},
                                           Timing{1, {1, 2, 3, 4, 5, 6, 7, 8}}, Timing{4, {4, 8}}));

TEST_F(ManagerTest, NoInterstitialIsDueUntilBothTutorialsArePassed) {
    remote->published["interstitial_ad_timing"] = "1";
    LaunchIntoLobby();
    ASSERT_TRUE(RunUntil([] { return orvane::firebase::RemoteConfigValue::ready; }, 10));
    // With a timing of 1 round 3 is due by the count, so the tutorials are what holds the ad back
    // here.
    GamePlayManager::rankedPlayCount = 3;
    EXPECT_FALSE(gm->CheckInterstitialAdTiming());
    StatManager::SetTutorialPassed(true);
    EXPECT_FALSE(gm->CheckInterstitialAdTiming());
    // One tutorial passed still counts as being in the tutorial; it takes the second flag to end
    // it.
    EXPECT_TRUE(GameManager::isTutorial());
    SkillManager::SetTutorialPassed(true);
    EXPECT_FALSE(GameManager::isTutorial());
    EXPECT_TRUE(gm->CheckInterstitialAdTiming());
}

TEST_F(ManagerTest, TheEndOfABattleCountsOnceAndOnlyARankedWinRaisesTheAILevel) {
    engine::Prefs::SetInt("you_league", 2);  // the AI level is held at 1 in the first league
    LaunchIntoLobby();
    ASSERT_EQ(StatManager::aiLV(), 1);

    gm->GoToRankedMode();
    ASSERT_TRUE(RunUntilScene("GamePlay"));
    gm->OnGamePlayEnded(true);
    // The same battle reported again, first as a win and then as a loss, must change nothing.
    // Counting the second win would bring the AI level from 2 to 3 and log a second end.
    gm->OnGamePlayEnded(true);
    gm->OnGamePlayEnded(false);
    EXPECT_EQ(StatManager::aiLV(), 2);
    EXPECT_EQ(engine::Prefs::GetInt("lvAIBaseStats", -1), 2);
    EXPECT_EQ(CountLines("[gameplay] game play ended"), 1);

    // The flag clears once the next battle scene is in.
    gm->RestartGamePlay();
    ASSERT_TRUE(RunUntil([&] { return loadeds.size() == 3; }));  // lobby, battle, battle again
    EXPECT_EQ(loadeds.back().scene, "GamePlay");
    EXPECT_FALSE(gm->_isGamePlayEnded);
    // This end is logged as the second one, which shows that the new battle is counted again,
    // while the loss leaves the level at 2.
    gm->OnGamePlayEnded(false);
    EXPECT_EQ(StatManager::aiLV(), 2) << "a ranked loss never raises it";
    EXPECT_EQ(CountLines("[gameplay] game play ended"), 2);

    // With no interstitial ready, free play loads at once instead of waiting for an ad to close.
    mediation->interstitialReady = false;
    gm->GoToFreePlaylMode(4);
    ASSERT_TRUE(RunUntil([&] { return loadeds.size() == 4; }));
    gm->OnGamePlayEnded(true);
    EXPECT_EQ(StatManager::aiLV(), 2) << "free play never raises it";
}

TEST_F(ManagerTest, TheTutorialEndsWithItsBattleAndTheNextIsRankedBattleOne) {
    // No play count is stored, so this launch is routed as a first one, into the tutorial battle.
    Launch();
    ASSERT_TRUE(RunUntilScene("GamePlay"));
    gm = GameManager::Instance;
    ASSERT_TRUE(GamePlayManager::isTutorial);
    gm->OnGamePlayEnded(false);
    EXPECT_FALSE(GamePlayManager::isTutorial) << "won or lost";
    EXPECT_EQ(StatManager::aiLV(), 1);
    gm->NextBattle();
    // The tutorial was not counted as a ranked battle: the count goes from 0 to 1 here, and the
    // field grows from two fighters to four.
    EXPECT_EQ(GamePlayManager::rankedPlayCount, 1);
    EXPECT_EQ(GamePlayManager::totalPlayers, 4);
    ASSERT_TRUE(RunUntil([&] { return loadeds.size() == 2; }));
    // Index 0 is the tutorial's own load, which takes about 1 s; index 1 is the ranked battle,
    // held for 4 s.
    EXPECT_NEAR(loadeds[1].time - startLoads[1].time, 4.0, 0.05) << "with the waiting panel this time";
}

TEST_F(ManagerTest, FreePlayLoadsOnlyOnceTheInterstitialCloses) {
    LaunchIntoLobby();
    mediation->interstitialReady = true;
    gm->GoToFreePlaylMode(3);
    EXPECT_EQ(GamePlayManager::freePlayCount, 1);
    EXPECT_EQ(GamePlayManager::play_league(), 3);
    EXPECT_EQ(GamePlayManager::rankedPlayCount, 0);
    ASSERT_EQ(mediation->CountCalls("ShowInterstitial"), 1);
    // A second of frames with the ad still open shows that the load hangs on the closing event and
    // not on a timer.
    Frames(60);
    EXPECT_EQ(ActiveScene(), "Lobby");
    // The fake records a call as its name, a space and the ad unit, so cutting off the name leaves
    // the unit that was shown. The closing event is then raised for that same unit.
    const std::string unit = mediation->calls.back().substr(std::string("ShowInterstitial ").size());
    mediation->interstitial.hidden.Raise(unit, platform::ads::FakeMediation::Info(unit, "INTER"));
    ASSERT_TRUE(RunUntilScene("GamePlay"));
    EXPECT_EQ(GamePlayManager::play_mode, GamePlayManager::PlayMode::FreePlay);
    // Measured from the start of the load, which comes after the ad has closed, so the second
    // spent waiting in the lobby is not part of the 4 s.
    EXPECT_NEAR(loadeds.back().time - startLoads.back().time, 4.0, 0.05);
}

TEST_F(ManagerTest, BattleStartsReportTheEquippedSkillsAndHeadItem) {
    LaunchIntoLobby();
    // Checked first, so that events missing below can't be put down to Firebase not being up.
    ASSERT_TRUE(orvane::firebase::FirebaseUtils::isFirebaseReady());
    PlayerInfo::SetSkillID_Slot(1, 1002);
    PlayerInfo::SetSkillID_Slot(2, 1005);
    PlayerInfo::SetEqm_head_id(1007);
    // Drops what the launch has sent, because the comparison below is exact in both content and
    // order: slot 1, slot 2, then the head item.
    analytics->events.clear();
    gm->GoToRankedMode();
    EXPECT_EQ(analytics->names(), (std::vector<std::string>{"skill_1002", "skill_1005", "eqm_1007"}));
}

TEST_F(ManagerTest, TestBattleTakesItsParametersAndSkipsTheWaitingPanel) {
    LaunchIntoLobby();
    // The three false flags come back below as hasAI, hasCountdown and the waitopps of the log
    // line.
    gm->GoToTestGamePlay(GamePlayManager::PlayMode::FreePlay, 3, false, false, false);
    EXPECT_NE(Line("players 3 countdown False waitopps False"), nullptr);
    EXPECT_EQ(GamePlayManager::totalPlayers, 3);
    EXPECT_FALSE(GamePlayManager::hasAI);
    EXPECT_FALSE(GamePlayManager::hasCountdown);
    EXPECT_FALSE(GamePlayManager::isTutorial);
    ASSERT_TRUE(RunUntilScene("GamePlay"));
    // The short wait of 1 s, against 4 s when the waiting panel is shown.
    EXPECT_NEAR(loadeds.back().time - startLoads.back().time, 1.0, 0.05);
    EXPECT_EQ(GameManager::_prevSceneIndex, GameManager::SceneBuildIndex::Lobby);
}

TEST_F(ManagerTest, ALoadedSceneUnfreezesTime) {
    LaunchIntoLobby();
    gm->PauseGame();
    EXPECT_TRUE(GameManager::isGamePaused());
    gm->GoToLobby();
    // The loading scene itself comes in while time stands still; its load sets time going again.
    ASSERT_TRUE(RunUntilScene("Loading", 1));
    EXPECT_FALSE(GameManager::isGamePaused());
    ASSERT_TRUE(RunUntilScene("Lobby"));
}

namespace {
// Picks the pending notifications by the end of their text, because the text opens with a player
// handle that differs from one reminder to the next.
std::vector<platform::notifications::Scheduled> Reminders(const platform::notifications::FakeNotifications& n,
                                                          std::string_view suffix) {
    std::vector<platform::notifications::Scheduled> out;
    for (auto& s : n.pending())
        if (s.notification.text.ends_with(suffix)) out.push_back(s);
    return out;
}
constexpr std::string_view kReminderEnd = " has ranked up to the Iron League! Let\u2019s aim higher too!";
}  // namespace

TEST_F(ManagerTest, PausingOnTheFirstDayStoresTheDateAndSchedulesNothing) {
    LaunchIntoLobby();
    // Removed after the launch, so that the pause meets a profile without a date.
    engine::Prefs::DeleteKey("first_play_date");
    // No frames run between this reading and the pause, so the stored text can be compared whole.
    const engine::DateTime now = engine::Clock::Now();
    app->SetPaused(true);
    EXPECT_NE(Line("on app pause"), nullptr);
    EXPECT_EQ(engine::Prefs::GetString("first_play_date"), now.ToString());
    EXPECT_TRUE(notifications->pending().empty());
    EXPECT_NE(Line("timeSpan from fisrt play (day)0"), nullptr);
    app->SetPaused(false);

    // Exactly one day is not more than a day.
    engine::Prefs::SetString("first_play_date", now.AddDays(-1).ToString());
    app->SetPaused(true);
    EXPECT_TRUE(notifications->pending().empty());
}

TEST_F(ManagerTest, PausingAfterADayReplacesTheReminderFiveToNineHoursAhead) {
    LaunchIntoLobby();
    ASSERT_NE(utils::GameNotification::instance, nullptr);
    const engine::DateTime now = engine::Clock::Now();
    // 86401 s is one day and one second, just past the limit; exactly one day, as in the test
    // above, schedules nothing.
    engine::Prefs::SetString("first_play_date", now.AddSeconds(-86401).ToString());
    // Planted under the reminder's own key. The first pause has to replace it, or two
    // notifications would be pending.
    utils::GameNotification::instance->AddScheduledNotification("has_player_ranked_up", "an old reminder",
                                                                now.AddDays(1));
    std::set<int> hours;
    // The hour is drawn anew at each pause. If the five hours are equally likely, 40 draws miss
    // one of them with a chance of about 5 x 0.8^40, less than 0.1 percent.
    for (int i = 0; i < 40; ++i) {
        app->SetPaused(true);
        app->SetPaused(false);
        const auto reminders = Reminders(*notifications, kReminderEnd);
        ASSERT_EQ(notifications->pending().size(), 1u) << "one reminder under the key";
        ASSERT_EQ(reminders.size(), 1u);
        const auto& n = reminders[0].notification;
        EXPECT_GT(n.text.size(), kReminderEnd.size()) << "a player handle first";
        // No frames run in the loop, so the time read before it still holds and the lead is a
        // whole number of hours: 18000 s for five, 32400 s for nine.
        const std::int64_t ahead = n.fireTime.seconds - now.seconds;
        EXPECT_EQ(ahead % 3600, 0);
        hours.insert(static_cast<int>(ahead / 3600));
    }
    EXPECT_EQ(hours, (std::set<int>{5, 6, 7, 8, 9}));
}

TEST_F(ManagerTest, AStoredDateThatDoesNotParseSchedulesNothing) {
    LaunchIntoLobby();
    // There is a text, so this is not the first-day case, but it names a day that doesn't exist.
    // The pause must neither schedule nor overwrite it with today's date.
    engine::Prefs::SetString("first_play_date", "31/02/2024 noon");
    app->SetPaused(true);
    EXPECT_TRUE(notifications->pending().empty());
    EXPECT_EQ(engine::Prefs::GetString("first_play_date"), "31/02/2024 noon") << "nothing is stored";
    EXPECT_EQ(Line("timeSpan from fisrt play (day)"), nullptr);
    bool warned = false;
    for (const auto& l : log.lines()) warned |= l.level == engine::LogLevel::Warning && l.text.find("first_play_date") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(ManagerTest, DeletingThePlayerDataWipesTheStore) {
    LaunchIntoLobby();
    engine::Prefs::SetInt("totalCoins", 9000);
    RankManager::SetYouLeague(4);
    gm->DeletePlayerData();
    EXPECT_NE(Line("[gm] DeletePlayerData"), nullptr);
    EXPECT_FALSE(engine::Prefs::HasKey("totalCoins"));
    // Without the play count the next start would be routed as a first launch.
    EXPECT_FALSE(engine::Prefs::HasKey("playCount"));
    // The league reads 1 straight after the wipe, with no restart in between, although it was 4 a
    // moment ago.
    EXPECT_EQ(RankManager::league(), 1);
}
