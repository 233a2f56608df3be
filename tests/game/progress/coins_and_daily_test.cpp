/*
 * Tests the coin balance and the once-a-day rewards against exact amounts and times. The coin
 * tests change the balance through CoinManager and compare three views of it: the value in memory,
 * the stored "totalCoins" and the events sent to listeners. The daily tests move a fixed clock,
 * claim through DailyRewardManager and check what was paid, which day is stored next and which
 * reminders were requested. Both rely on the state that the fixture gives each test, so the
 * managers are loaded in SetUp before anything is read or claimed.
 */
#include <limits>

#include "progress_fixture.hpp"

namespace progress_test {
using gameplay::CoinManager;
using gameplay::DailyRewardManager;
using gameplay::ProgressHooks;
using gameplay::SkillManager;
using engine::DateTime;

// Records what the coin events report, so a test can tell a silent refusal from one that was
// announced. The handlers capture this and are valid only as long as the fixture object lives.
class CoinsTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        CoinManager::Load();
        CoinManager::onCoinUpdated.Add([this](int balance) { updates.push_back(balance); });
        CoinManager::onNotEnoughCoins.Add([this] { ++shortages; });
    }
    std::vector<int> updates;
    int shortages = 0;
};

TEST_F(CoinsTest, FreshInstallHas500) { EXPECT_EQ(CoinManager::totalCoins(), 500); }

TEST_F(CoinsTest, SpendingChecksTheBalance) {
    struct Row {
        int amount;
        bool notify;
        bool ok;
        int balance, shortages, updates;
    };
    // A price of 600 against 500 is refused, and the shortage is announced only when notify is
    // true. A negative amount is refused without a shortage event. Zero is accepted and still
    // sends one update, and 500 may empty the balance exactly.
    const Row rows[] = {
        {600, true, false, 500, 1, 0},  {600, false, false, 500, 0, 0}, {-5, true, false, 500, 0, 0},
        {0, true, true, 500, 0, 1},     {500, true, true, 0, 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.amount);
        // Each row starts again from a stored 500. The counters are cleared after the reload, so
        // they hold only what UseCoins causes.
        engine::Prefs::SetInt("totalCoins", 500);
        CoinManager::Load();
        updates.clear();
        shortages = 0;
        EXPECT_EQ(CoinManager::UseCoins(r.amount, r.notify), r.ok);
        EXPECT_EQ(CoinManager::totalCoins(), r.balance);
        EXPECT_EQ(engine::Prefs::GetInt("totalCoins"), r.balance);
        EXPECT_EQ(shortages, r.shortages);
        EXPECT_EQ(static_cast<int>(updates.size()), r.updates);
        // Refused rows leave updates empty, and back() must not be called on an empty vector.
        if (r.ok) {
            EXPECT_EQ(updates.back(), r.balance);
            // The last change is signed: spending 500 is reported as -500, while a grant below is
            // reported as a positive number.
            EXPECT_EQ(CoinManager::lastCoinChangedAmount(), -r.amount);
        }
    }
}

TEST_F(CoinsTest, GrantingPositiveAmountsOnly) {
    CoinManager::GetCoins(0);
    CoinManager::GetCoins(-50);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(CoinManager::totalCoins(), 500);
    CoinManager::GetCoins(250);
    EXPECT_EQ(CoinManager::totalCoins(), 750);
    EXPECT_EQ(CoinManager::lastCoinChangedAmount(), 250);
    EXPECT_EQ(updates, std::vector<int>{750});
    EXPECT_EQ(engine::Prefs::GetInt("totalCoins"), 750);
    // All three calls above write a log line, including the refused 0 and -50. The count is taken
    // before the fourth grant, which would change it.
    EXPECT_EQ(CountLogged("GetCoins "), 3);
    // A balance at the int limit stays there instead of wrapping negative.
    CoinManager::GetCoins(std::numeric_limits<int>::max());
    // 750 plus the largest int does not fit in an int, so the sum has to be capped before it is
    // formed.
    EXPECT_EQ(CoinManager::totalCoins(), std::numeric_limits<int>::max());
}

TEST_F(CoinsTest, RewardedCoinsOnlyWhenTheAdWasWatched) {
    bool rewarded = false;
    ProgressHooks hooks;
    hooks.showRewardedAd = [&](std::function<void(bool)> done) { done(rewarded); };
    ProgressHooks::Set(hooks);
    int called = 0;
    // The call returns true although the ad ends without a reward. The return value therefore does
    // not tell whether coins were paid; the callback runs only when they were.
    EXPECT_TRUE(CoinManager::GetRewardCoins(300, [&] { ++called; }));
    EXPECT_EQ(CoinManager::totalCoins(), 500);
    EXPECT_EQ(called, 0);
    rewarded = true;
    CoinManager::GetRewardCoins(300, [&] { ++called; });
    EXPECT_EQ(CoinManager::totalCoins(), 800);
    EXPECT_EQ(called, 1);
    // Without an ad service nothing is granted.
    ProgressHooks::Reset();
    CoinManager::GetRewardCoins(300, [&] { ++called; });
    EXPECT_EQ(CoinManager::totalCoins(), 800);
}

TEST_F(CoinsTest, NegativeStoredBalanceStartsAtZero) {
    // The stored value is corrected while loading: -900 becomes 0, and the warning names both the
    // key and the rejected number.
    engine::Prefs::SetInt("totalCoins", -900);
    CoinManager::Load();
    EXPECT_EQ(CoinManager::totalCoins(), 0);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"totalCoins\" = -900"));
}

// Installs hooks that write cancel and schedule requests into one list, so their relative order
// can be checked as well as their content. The ad hook reads adReady on each call, which lets a
// test switch the ad off after SetUp.
class DailyTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        CoinManager::Load();
        SkillManager::Load();
        ProgressHooks hooks;
        hooks.notificationsAvailable = [] { return true; };
        hooks.cancelNotification = [this](std::string_view id) { calls.push_back("cancel " + std::string(id)); };
        hooks.scheduleNotification = [this](std::string_view id, std::string_view, const DateTime& at) {
            calls.push_back("schedule " + std::string(id) + " " + at.ToString());
        };
        hooks.rewardedAdAvailable = [this] { return adReady; };
        ProgressHooks::Set(hooks);
    }
    // Sets the clock to a time in March 2024 with zero seconds. Tests that need the last second
    // before a limit set the clock directly.
    void At(int day, int hour, int minute = 0) { engine::Clock::Set(DateTime::FromParts(2024, 3, day, hour, minute)); }
    std::vector<std::string> calls;
    bool adReady = true;
};

TEST_F(DailyTest, FreshInstall) {
    EXPECT_EQ(DailyRewardManager::rewardDays(), 1);
    EXPECT_EQ(DailyRewardManager::skillFreeSpinRemain(), 1);
    EXPECT_TRUE(DailyRewardManager::LoginRewardsAvailabe());
    // Nothing has been claimed, so the waiting time is no obstacle; the missing ad alone makes the
    // login rewards unavailable.
    adReady = false;
    EXPECT_FALSE(DailyRewardManager::LoginRewardsAvailabe());
}

// A true result from IsRewardAlready means the reward can be claimed again. The wait is counted
// from the stored claim time, not from the calendar day.
TEST_F(DailyTest, TwentyFourHoursFromTheClaim) {
    At(1, 10, 30);
    DailyRewardManager::GetCoinRewards();
    EXPECT_EQ(engine::Prefs::GetString("lastGetCoinReward"), "2024-03-01 10:30:00");
    At(2, 0, 0);  // past midnight does not count
    EXPECT_FALSE(DailyRewardManager::IsRewardAlready("lastGetCoinReward"));
    // 23 hours have passed since 10:30 the day before, which leaves the 1h named in the log line.
    At(2, 9, 30);
    EXPECT_FALSE(DailyRewardManager::IsRewardAlready("lastGetCoinReward"));
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "[login rewards] next in 1h"));
    // One second short of 24 hours is still too early, while exactly 24 hours, checked next, is
    // enough.
    engine::Clock::Set(DateTime::FromParts(2024, 3, 2, 10, 29, 59));
    EXPECT_FALSE(DailyRewardManager::IsRewardAlready("lastGetCoinReward"));
    At(2, 10, 30);
    EXPECT_TRUE(DailyRewardManager::IsRewardAlready("lastGetCoinReward"));
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "[login rewards] timeSpan 24h"));
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "lastGetCoinReward : now 2024-03-02 10:30:00 lastClaimed 2024-03-01 10:30:00"));
}

// Plays the seven days twice, with multipliers 1 and 5. The multiplier applies to coins and to
// each skill: the seventh day at 5 pays 25000 coins and five each of three skills.
TEST_F(DailyTest, SevenDayCycle) {
    struct Day {
        int coins;
        std::vector<int> skills;
        const char* result;
    };
    const Day days[] = {{1000, {}, "coin"},     {2000, {}, "coin"}, {0, {1009}, "skill"}, {3000, {}, "coin"},
                        {4000, {}, "coin"},     {0, {1010}, "skill"}, {5000, {1006, 1007, 1008}, "skill"}};
    for (int mult : {1, 5}) {
        for (int d = 0; d < 7; ++d) {
            SCOPED_TRACE(testing::Message() << "mult " << mult << " day " << d + 1);
            // Each step is exactly 24 hours after the one before, the shortest wait that allows a
            // claim. The first round runs from 8 to 14 March, and the second starts on 5 April.
            engine::Clock::Set(DateTime::FromParts(2024, 3, 1, 12).AddDays(d + mult * 7));
            ASSERT_TRUE(DailyRewardManager::IsRewardAlready("lastGetCoinReward"));
            int coins = CoinManager::totalCoins();
            std::vector<int> before;
            for (int id : days[d].skills) before.push_back(SkillManager::GetSkillInfo(id)->count);
            EXPECT_EQ(DailyRewardManager::GotDayRewards(mult), days[d].result);
            EXPECT_EQ(CoinManager::totalCoins() - coins, days[d].coins * mult);
            for (std::size_t k = 0; k < days[d].skills.size(); ++k)
                EXPECT_EQ(SkillManager::GetSkillInfo(days[d].skills[k])->count - before[k], mult);
            // The list holds only the latest claim: it is empty after a coin day and has three
            // entries after the seventh.
            EXPECT_EQ(SkillManager::last_GotSkill_list.size(), days[d].skills.size());
            // The stored value is the next day to pay, counted from 1. Index 0 stores 2, index 5
            // stores 7, and index 6 wraps to 1.
            EXPECT_EQ(engine::Prefs::GetInt("rewardDays"), d == 6 ? 1 : d + 2);
            EXPECT_FALSE(DailyRewardManager::IsRewardAlready("lastGetCoinReward"));
        }
    }
    // Skill days save the collection.
    SkillManager::ResetState();
    SkillManager::Load();
    // The reload drops the counts in memory, so 6 can only come from storage: 1 from the first
    // round plus 5 from the second.
    EXPECT_EQ(SkillManager::GetSkillInfo(1006)->count, 6);
    EXPECT_EQ(SkillManager::GetSkillInfo(1009)->count, 6);
}

TEST_F(DailyTest, MissedDaysDoNotResetTheCycle) {
    engine::Prefs::SetInt("rewardDays", 4);
    At(1, 8);
    DailyRewardManager::GotDayRewards(1);
    // 19 days pass without a claim, yet the cycle goes on with day 5 instead of returning to day
    // 1.
    At(20, 8);
    EXPECT_EQ(DailyRewardManager::rewardDays(), 5);
    EXPECT_TRUE(DailyRewardManager::IsRewardAlready("lastGetCoinReward"));
}

TEST_F(DailyTest, ClaimReschedulesTheReminder) {
    At(1, 10);
    DailyRewardManager::GotDayRewards(1);
    At(2, 11);
    DailyRewardManager::GotDayRewards(1);
    // Each claim cancels before it schedules, so an older reminder does not remain beside the new
    // one. The second reminder follows the later claim at 11:00, not the first at 10:00.
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel daily_reward_ready", "schedule daily_reward_ready 2024-03-02 10:00:00",
                                               "cancel daily_reward_ready", "schedule daily_reward_ready 2024-03-03 11:00:00"}));
    // Without the notification service nothing is scheduled.
    ProgressHooks::Reset();
    calls.clear();
    At(4, 11);
    DailyRewardManager::GotDayRewards(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DailyTest, FreeSkillDrawRenewsADayAfterUse) {
    At(1, 10);
    ASSERT_EQ(DailyRewardManager::skillFreeSpinRemain(), 1);
    DailyRewardManager::UseSkillFreeSpin();
    EXPECT_EQ(engine::Prefs::GetInt("skillFreeSpinRemain"), 0);
    EXPECT_EQ(calls.back(), "schedule daily_skill_free_spin 2024-03-02 10:00:00");
    engine::Clock::Set(DateTime::FromParts(2024, 3, 2, 9, 59, 59));
    EXPECT_EQ(DailyRewardManager::skillFreeSpinRemain(), 0);
    // Reading the remaining draws is what renews them: at exactly 24 hours the getter returns 1
    // and also stores it.
    At(2, 10);
    EXPECT_EQ(DailyRewardManager::skillFreeSpinRemain(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("skillFreeSpinRemain"), 1);
}

TEST_F(DailyTest, UnreadableDateMeansTheRewardIsAvailable) {
    // The cases are plain text, a month that does not exist, a day that even a leap-year February
    // lacks, and a T where the stored format has a space.
    for (const char* bad : {"yesterday", "2024-13-01 10:00:00", "2024-02-30 10:00:00", "2024-03-01T10:00:00"}) {
        log.Clear();
        engine::Prefs::SetString("lastGetCoinReward", bad);
        engine::Prefs::SetString("lastSkillFreeSpin", bad);
        // With no draw left, the 1 expected below can only come from the renewal that the
        // unreadable date triggers.
        engine::Prefs::SetInt("skillFreeSpinRemain", 0);
        EXPECT_TRUE(DailyRewardManager::LoginRewardsAvailabe()) << bad;
        EXPECT_EQ(DailyRewardManager::skillFreeSpinRemain(), 1) << bad;
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, "is not a date")) << bad;
    }
    // Claiming writes a good date over the bad one.
    DailyRewardManager::GotDayRewards(1);
    EXPECT_TRUE(engine::DateTime::Parse(engine::Prefs::GetString("lastGetCoinReward")).has_value());
}

TEST_F(DailyTest, OutOfCycleDayStartsOver) {
    // Each of these values is treated as day 1, which pays 1000 and stores 2. The clock stands
    // still between the claims, so GotDayRewards itself does not enforce the 24-hour wait.
    for (int bad : {0, 8, 99, -2}) {
        engine::Prefs::SetInt("rewardDays", bad);
        int coins = CoinManager::totalCoins();
        EXPECT_EQ(DailyRewardManager::GotDayRewards(1), "coin");
        EXPECT_EQ(CoinManager::totalCoins() - coins, 1000) << bad;
        EXPECT_EQ(engine::Prefs::GetInt("rewardDays"), 2) << bad;
    }
    // The last use was only an hour before the fixture's 10:00, so no renewal is due. The result 1
    // comes from limiting the stored 40.
    engine::Prefs::SetInt("skillFreeSpinRemain", 40);
    engine::Prefs::SetString("lastSkillFreeSpin", "2024-03-01 09:00:00");
    EXPECT_EQ(DailyRewardManager::skillFreeSpinRemain(), 1);
}

}  // namespace progress_test
