// The lobby's time-gated rewards as a player meets them over several days: the game restarted on
// the same data folder with the clock moved on, the popups tapped by path.
#include "engine/core/clock.hpp"
#include "engine/core/main_thread.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/ui/text.hpp"
#include "game/fighter/player_event.hpp"
#include "game/lobby/game_tutorial_guide.hpp"
#include "game/lobby/ui_daily_rewards_popup.hpp"
#include "game/lobby/ui_loging_bonus.hpp"
#include "game/lobby/ui_notify_dot.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/daily_reward_manager.hpp"
#include "game/progress/skill_info.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/progress/stat_manager.hpp"
#include "tests/game/lobby/lobby_fixture.hpp"

namespace lobby_test {
namespace {

using gameplay::CoinManager;
using gameplay::LobbyNames;
using gameplay::DailyRewardManager;
using gameplay::SkillManager;
using gameplay::UI_LogingBonus;

// Scene paths by which the tests find, check and tap the lobby's objects. They must match the
// hierarchy exactly, since Shown and Click are given nothing else to go by.
constexpr const char* kBonus = "LobbyUI/Screens/LoginBonus";
constexpr const char* kNormal = "LobbyUI/Screens/LoginBonus/Main/BtnNormal";
constexpr const char* kX5 = "LobbyUI/Screens/LoginBonus/Main/BtnX5";
constexpr const char* kClose = "LobbyUI/Screens/LoginBonus/BtnClose";
constexpr const char* kSummaryOk = "LobbyUI/Screens/LoginBonus/SkillSummary/BtnOk";
constexpr const char* kDaily = "LobbyUI/Screens/DailyRewardPopup";
constexpr const char* kDailyPanel = "LobbyUI/Screens/DailyRewardPopup/Panel";
// The three ways out of the daily coin popup: watch a video for the larger sum, take the smaller
// one, or close it and claim nothing.
constexpr const char* kDailyAd = "LobbyUI/Screens/DailyRewardPopup/Panel/Card/BtnGetRewards";
constexpr const char* kDailyNo = "LobbyUI/Screens/DailyRewardPopup/Panel/Card/BtnNoThanks";
constexpr const char* kDailyLater = "LobbyUI/Screens/DailyRewardPopup/Panel/Card/BtnClose";

// Fixture for rewards that span several days. EnterAsVeteran starts the first session, Restart
// begins each later one on the same saved data, and the claim helpers leave their popup closed so
// that the next tap on the lobby gets through.
class DailyRewardsTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // Set after the base SetUp so that these values hold: the daily coins start out unclaimed
        // and a rewarded video is ready to play.
        dailyClaimed = false;
        mediation->rewardedReady = true;
    }

    // A player past both tutorials, so the lobby offers the daily rewards.
    void EnterAsVeteran() {
        // Both flags have to be stored before the lobby opens, or it would not offer the rewards.
        gameplay::StatManager::SetTutorialPassed(true);
        SkillManager::SetTutorialPassed(true);
        EnterLobby();
    }

    // The game closed and started again on the same data folder, `hours` later.
    void Restart(double hours) {
        RestartGame();
        // The clock moves after the old session has ended and before the modules are installed, so
        // the new session sees only the later time. Hours become whole seconds: 24.5 gives 88200.
        engine::Clock::Advance(static_cast<std::int64_t>(hours * 3600));
        gameplay::InstallGameModules();
        EnterLobby();
    }

    // Out of the daily coin popup's way without claiming it (it comes 1 s after the lobby starts).
    void DismissDailyCoins() {
        ASSERT_TRUE(RunUntil([] { return Shown(kDailyPanel); }, 3));
        Frames(20);  // the card pops in
        ASSERT_TRUE(Click(kDailyLater));
        ASSERT_FALSE(Shown(kDaily));
    }

    // Looked up afresh on each call and not kept, because a restart builds a new lobby. It gives
    // null when the popup is not found, and callers use the result unchecked, so call it only
    // while the lobby is up.
    UI_LogingBonus* Bonus() {
        engine::GameObject* go = engine::GameObject::Find(kBonus);
        return go ? go->GetComponent<UI_LogingBonus>() : nullptr;
    }
    std::vector<bool> StampsShown() {
        std::vector<bool> out;
        // The children are taken in day order. activeInHierarchy also needs every parent active,
        // so while the calendar is hidden all stamps read as false.
        for (engine::Transform* s : Bonus()->_stamps->transform().children()) out.push_back(s->gameObject().activeInHierarchy());
        return out;
    }
    // Claims today's login bonus once (or five-fold, the video watched to the end).
    void ClaimLoginBonus(bool x5) {
        ASSERT_TRUE(Click(LobbyNames::kPathLoginBonus));
        ASSERT_TRUE(Shown(kBonus));
        if (x5) {
            ASSERT_TRUE(Click(kX5));
            FinishRewarded(true);
        } else {
            ASSERT_TRUE(Click(kNormal));
        }
        // Only days that grant a skill card bring up this summary; on days that pay coins alone
        // the step is skipped.
        if (Shown(kSummaryOk)) {
            Frames(70);
            ASSERT_TRUE(Click(kSummaryOk));
        }
        // The stamp animation has to finish before the popup is closed.
        ASSERT_TRUE(RunUntil([&] { return !Bonus()->animating(); }, 5));
        ASSERT_TRUE(Click(kClose));
        EXPECT_FALSE(Shown(kBonus));
    }
    int Copies(int id) {
        // An id with no info counts as 0 copies, so before and after differences also work for a
        // card the player has never had.
        const gameplay::SkillInfo* info = SkillManager::GetSkillInfo(id);
        return info ? info->count : 0;
    }
};

TEST_F(DailyRewardsTest, DayThreeFiveFoldGrantsFiveCardsShowsThemThenStampsTheCalendar) {
    EnterAsVeteran();
    DismissDailyCoins();
    // Two ordinary claims a day apart move the cycle on to day three, the first day that pays a
    // card.
    ClaimLoginBonus(false);
    Restart(24);
    DismissDailyCoins();
    ClaimLoginBonus(false);
    Restart(24.5);
    DismissDailyCoins();
    const int before = Copies(1009);

    ASSERT_TRUE(Click(LobbyNames::kPathLoginBonus));
    EXPECT_EQ(Bonus()->rewardDays, 3);
    // A video closed early: nothing claimed, the offer stays.
    ASSERT_TRUE(Click(kX5));
    FinishRewarded(false);
    EXPECT_FALSE(Bonus()->claimed());
    EXPECT_TRUE(Shown(kX5));
    EXPECT_EQ(Copies(1009), before);

    ASSERT_TRUE(Click(kX5));
    // The result of the tap is ignored on purpose, since the button may or may not take it. What
    // counts is the total below: before + 5, where a second payment would make it before + 6.
    Click(kNormal);  // tapped while the video plays: it must not pay a second time
    FinishRewarded(true);
    EXPECT_EQ(Copies(1009), before + 5);
    // Five-fold multiplies the cards, not the days: the cycle moves on by one.
    EXPECT_EQ(DailyRewardManager::rewardDays(), 4);
    EXPECT_EQ(analytics->Count("ad_reward_daily"), 1);
    // The summary comes first and lists the five cards; the calendar after it closes.
    EXPECT_TRUE(Shown(kSummaryOk));
    // Despite the similar names, Summary is the stamp calendar and SkillSummary is the list of
    // cards.
    EXPECT_FALSE(Shown("LobbyUI/Screens/LoginBonus/Summary"));
    auto* count = engine::GameObject::Find("LobbyUI/Screens/LoginBonus/SkillSummary/Rows/Row/TxtCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetComponent<engine::Text>()->text(), "+5");
    Frames(70);
    ASSERT_TRUE(Click(kSummaryOk));
    EXPECT_TRUE(Shown("LobbyUI/Screens/LoginBonus/Summary"));
    // The calendar opens with only the earlier days stamped; today's stamp is added by the
    // animation, so the third turns true once that ends.
    EXPECT_EQ(StampsShown(), (std::vector<bool>{true, true, false, false, false, false, false}));
    ASSERT_TRUE(RunUntil([&] { return !Bonus()->animating(); }, 5));
    EXPECT_EQ(StampsShown(), (std::vector<bool>{true, true, true, false, false, false, false}));
    // Every button again: nothing more is paid.
    Bonus()->OnPressNormal();
    // Calling the handlers directly bypasses the buttons, so the refusal to pay again must come
    // from the popup itself.
    Bonus()->OnPressX5();
    EXPECT_EQ(Copies(1009), before + 5);
    // Two videos in all, the one closed early and the one watched through; the late OnPressX5
    // opened no third.
    EXPECT_EQ(RewardedShown(), 2);
}

TEST_F(DailyRewardsTest, ASevenDayRunPaysEachDayOnceInOrderThenStartsAgain) {
    EnterAsVeteran();
    // Coins by day, with day 1 at index 0. Days 3 and 6 pay a card and no coins, day 7 pays both,
    // and the eighth entry repeats the first because the cycle starts again.
    const std::vector<int> coins{1000, 2000, 0, 3000, 4000, 0, 5000, 1000};
    for (int day = 1; day <= 8; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        if (day > 1) {
            // 23 hours after the last claim it is not due yet; an hour later it is.
            Restart(23);
            // Gives the coin popup time to appear, so that its absence means it is not due and not
            // merely late.
            Frames(90);
            EXPECT_FALSE(Shown(kDaily));
            ASSERT_TRUE(Click(LobbyNames::kPathLoginBonus));
            EXPECT_FALSE(Shown(kBonus)) << "not due 23 hours after the last claim";
            // 23 + 1 makes 24 hours since the last claim, and the reward is due again.
            Restart(1);
        }
        DismissDailyCoins();
        // Balances are read after the coin popup is dismissed and just before the claim, so the
        // differences hold the login bonus alone.
        const int balance = CoinManager::totalCoins();
        const int c1009 = Copies(1009), c1010 = Copies(1010), c1006 = Copies(1006);
        ClaimLoginBonus(false);
        EXPECT_EQ(CoinManager::totalCoins() - balance, coins[static_cast<std::size_t>(day - 1)]);
        EXPECT_EQ(Copies(1009) - c1009, day == 3 ? 1 : 0);
        EXPECT_EQ(Copies(1010) - c1010, day == 6 ? 1 : 0);
        EXPECT_EQ(Copies(1006) - c1006, day == 7 ? 1 : 0);
        // The stored day is the next one to pay: after day 1 it is 2, after day 6 it is 7, after
        // day 7 it wraps to 1, and after day 8 it is 2 again.
        EXPECT_EQ(DailyRewardManager::rewardDays(), day % 7 + 1);
        // Claimed: the calendar button says nothing more, and the popup stays away.
        ASSERT_TRUE(Click(LobbyNames::kPathLoginBonus));
        EXPECT_FALSE(Shown(kBonus));
    }
}

TEST_F(DailyRewardsTest, TheDailyCoinsPayFiveHundredOrTwentyFiveHundredAndBlockTheLoginBonusForADay) {
    EnterAsVeteran();
    ASSERT_TRUE(RunUntil([] { return Shown(kDailyPanel); }, 3));
    Frames(20);
    const int balance = CoinManager::totalCoins();
    ASSERT_TRUE(Click(kDailyNo));
    EXPECT_EQ(CoinManager::totalCoins(), balance + 500);
    EXPECT_FALSE(Shown(kDaily));
    EXPECT_EQ(DailyRewardManager::rewardDays(), 1) << "the login day does not move";
    ASSERT_TRUE(Click(LobbyNames::kPathLoginBonus));
    EXPECT_FALSE(Shown(kBonus)) << "the claim time is shared";

    Restart(24);
    ASSERT_TRUE(RunUntil([] { return Shown(kDailyPanel); }, 3));
    Frames(20);
    const int next = CoinManager::totalCoins();
    ASSERT_TRUE(Click(kDailyAd));
    FinishRewarded(false);
    EXPECT_EQ(CoinManager::totalCoins(), next) << "a video closed early pays nothing";
    EXPECT_TRUE(Shown(kDailyPanel));
    ASSERT_TRUE(Click(kDailyAd));
    // Declines while the video is still running. If this paid as well, the total below would be
    // next + 3000 and not next + 2500.
    if (auto* popup = engine::GameObject::Find(kDaily)) popup->GetComponent<gameplay::UI_DailyRewardsPopup>()->OnNoThanks();
    FinishRewarded(true);
    EXPECT_EQ(CoinManager::totalCoins(), next + 2500);
    EXPECT_EQ(analytics->Count("ad_reward_daily"), 1);
    Frames(2);
    EXPECT_FALSE(Shown(kDaily));
    ASSERT_TRUE(Click(LobbyNames::kPathLoginBonus));
    EXPECT_FALSE(Shown(kBonus));

    // Half an hour short of a full day, counted from the claim made with the video.
    Restart(23.5);
    Frames(120);
    EXPECT_FALSE(Shown(kDaily)) << "not again within 24 hours";
}

TEST_F(DailyRewardsTest, AnUnreadableOrFutureClaimDateIsOfferedOnceWithAWarning) {
    struct Case {
        const char* stored;
        const char* why;
    };
    for (const Case& c : {Case{"yesterday-ish", "could not be read"}, Case{"2031-01-01 00:00:00", "in the future"}}) {
        SCOPED_TRACE(c.stored);
        engine::Prefs::SetString(DailyRewardManager::key_lastGetCoinReward, c.stored);
        // Day 2 is stored along with the bad date, so the claim below must pay that day's 2000 and
        // move on to day 3: the date is discarded but the progress is kept.
        engine::Prefs::SetInt(DailyRewardManager::key_rewardDays, 2);
        // The first case finds no lobby yet and enters it; the second restarts the game without
        // moving the clock, so the new session starts with the values just stored.
        if (gameplay::GameLobby::Instance) Restart(0); else EnterAsVeteran();
        DismissDailyCoins();
        ASSERT_TRUE(Click(LobbyNames::kPathLoginBonus));
        ASSERT_TRUE(Shown("LobbyUI/Screens/LoginBonus/Main/TxtWarning"));
        auto* warning = engine::GameObject::Find("LobbyUI/Screens/LoginBonus/Main/TxtWarning");
        EXPECT_NE(warning->GetComponent<engine::Text>()->text().find(c.why), std::string::npos);
        const int balance = CoinManager::totalCoins();
        ASSERT_TRUE(Click(kNormal));
        EXPECT_EQ(CoinManager::totalCoins(), balance + 2000);
        EXPECT_EQ(DailyRewardManager::rewardDays(), 3) << "the cycle goes on";
        // Once: the stored time is now readable and today's.
        EXPECT_FALSE(DailyRewardManager::IsRewardAlready(DailyRewardManager::key_lastGetCoinReward));
    }
}

TEST_F(DailyRewardsTest, NoticeDotsShowWhatIsWaitingOnlyWhileTheAdServiceIsReady) {
    EnterAsVeteran();
    Frames(90);
    const auto dot = [](const std::string& button) { return Shown(button + "/NotifyDot/Dot"); };
    EXPECT_TRUE(dot(LobbyNames::kPathLoginBonus));
    EXPECT_TRUE(dot(LobbyNames::kPathSkill));
    // The skill button's dot carries a number, here one waiting item.
    EXPECT_EQ(engine::GameObject::Find("LobbyUI/Tabs/BtnSkill/NotifyDot/Dot/TxtCount")->GetComponent<engine::Text>()->text(), "1");
    EXPECT_FALSE(Shown("LobbyUI/BtnLoginBonus/NotifyDot/Dot/TxtCount")) << "the calendar's dot has no number";
    EXPECT_FALSE(dot(LobbyNames::kPathShop)) << "no league rise in this run";
    // The claim takes the calendar's dot away at once.
    DismissDailyCoins();
    ClaimLoginBonus(false);
    Frames(90);
    EXPECT_FALSE(dot(LobbyNames::kPathLoginBonus));

}

TEST_F(DailyRewardsTest, WithTheAdServiceNotReadyNoNoticeDotShows) {
    // EnterAsVeteran is not used here, because the test has to step in between the end of start-up
    // and the opening of the lobby.
    gameplay::StatManager::SetTutorialPassed(true);
    SkillManager::SetTutorialPassed(true);
    engine::Prefs::SetInt("playCount", 3);
    gameplay::GameSetupOptions options = gameplay::DefaultGameSetup(SharedSounds());
    options.firstScene = gameplay::GameManager::GameState::Lobby;
    Launch(options);
    // The ad service drops out after start-up, before the lobby.
    ASSERT_TRUE(RunUntil([this] { return Line("[boot] completed") != nullptr; }, 10));
    mediation->initialized = false;
    ASSERT_TRUE(RunUntilScene("Lobby"));
    Frames(180);
    // Confirms the precondition; with the service ready, the checks below would prove nothing.
    ASSERT_FALSE(orvane::adz::Adz::ready());
    for (const char* button : {LobbyNames::kPathLoginBonus, LobbyNames::kPathSkill, LobbyNames::kPathShop}) {
        // The holder must exist, so that a hidden dot is not confused with a wrong path.
        ASSERT_NE(engine::GameObject::Find(std::string(button) + "/NotifyDot"), nullptr) << button;
        EXPECT_FALSE(Shown(std::string(button) + "/NotifyDot/Dot")) << button;
    }
    EXPECT_FALSE(Shown(kDaily));
}

}  // namespace
}  // namespace lobby_test
