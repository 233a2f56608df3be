// Whole runs of the game through its entry point, headless: what quitting does, however the run
// ends (--quit-after or a signal), and what the next start makes of a ranked battle left open.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/io/prefs.hpp"
#include "tests/app/game_process.hpp"

namespace {
namespace fs = std::filesystem;

class QuitTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sb-quit-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts the game headless and stepped on this test's data folder; returns its process id.
    pid_t Start(const std::string& now, const std::vector<std::string>& more) const {
        std::vector<std::string> args{"--headless", "--fast", "--seed", "7", "--data-dir", dir.string(), "--now", now};
        args.insert(args.end(), more.begin(), more.end());
        return app_test::StartGame(args);
    }
    static int Wait(pid_t pid) { return app_test::WaitGame(pid); }
    int Play(const std::string& now, const std::vector<std::string>& more) const { return Wait(Start(now, more)); }

    // The return reminders on file: their fire times.
    std::vector<std::string> Reminders() const {
        std::ifstream in(dir / "notifications.json");
        if (!in) return {};
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        std::vector<std::string> out;
        if (j.is_object() && j.contains("pending"))
            for (auto& n : j["pending"]) out.push_back(n.value("fire_time", ""));
        return out;
    }
    int StoredInt(const char* key, int fallback) const {
        auto store = engine::PrefsStore::Open(dir / "prefs.sqlite");
        engine::PrefValue v;
        if (!store->Get(key, v)) return fallback;
        if (const int* i = std::get_if<int>(&v)) return *i;
        return fallback;
    }
    std::string Log() const {
        std::ifstream in(dir / "slingbrawl.log");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    fs::path dir;
};

TEST_F(QuitTest, EveryWayOfQuittingSchedulesTheReturnReminderAsASendToTheBackgroundDoes) {
    // The first quit dates the first play; nothing is due on the first day.
    ASSERT_EQ(Play("2026-03-01 10:00:00", {"--quit-after", "2"}), 0);
    EXPECT_TRUE(Reminders().empty());
    // Two days later, quitting after a stretch of game time leaves one reminder.
    ASSERT_EQ(Play("2026-03-03 10:00:00", {"--quit-after", "2"}), 0);
    auto after = Reminders();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_GT(after[0], "2026-03-03 15:00:00");

    // SIGTERM ends an endless run the same way, and the reminder is replaced, not added to.
    fs::remove(dir / "slingbrawl.log");  // so the line waited for is this run's
    const pid_t pid = Start("2026-03-05 10:00:00", {"--ai-player"});
    // The first frame logs it, and the signal handler is in place before the first frame.
    for (int i = 0; i < 1000 && Log().find("[boot] start") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(pid, SIGTERM);
    const std::string log = Log();
    EXPECT_EQ(Wait(pid), 0) << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
    auto signalled = Reminders();
    ASSERT_EQ(signalled.size(), 1u);
    EXPECT_GT(signalled[0], "2026-03-05 15:00:00");
}

TEST_F(QuitTest, ARankedBattleLeftByQuittingIsALossAtTheNextStart) {
    // An AI plays the tutorial and gets into the first ranked battle, then the game is closed.
    ASSERT_EQ(Play("2026-03-01 10:00:00", {"--ai-player", "--quit-after", "60"}), 0);
    const int loss = StoredInt("open_ranked_battle_loss", 1);
    ASSERT_LE(loss, 0) << "the run must end inside a ranked battle";
    const int points = StoredInt("you_rank_points", 100), rank = StoredInt("you_rank", 100);

    ASSERT_EQ(Play("2026-03-01 11:00:00", {"--quit-after", "3"}), 0);
    EXPECT_EQ(StoredInt("open_ranked_battle_loss", 1), 1) << "settled once, then gone";
    EXPECT_EQ(StoredInt("you_rank_points", -1), std::max(points + loss, 50));
    EXPECT_GE(StoredInt("you_rank", -1), rank) << "a loss never moves the player up";
    EXPECT_NE(Log().find("counts as a loss"), std::string::npos) << "the player is told why";
}

}  // namespace
