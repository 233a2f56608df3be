/*
 * Checks reminders that are kept in a file and outlive the object that scheduled them. A restart
 * is played by destroying one FileNotifications and building another on the same folder, with the
 * engine clock moved on in between where reminders have to fall due. On construction, due
 * reminders are split from pending ones, logged and, if a notifier was given, sent to it. The
 * remaining tests feed in damaged files and extreme ids, and check that text reaches the external
 * program unchanged.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>
#include <thread>

#include "platform/notifications/local/file_notifications.hpp"
#include "tests/platform/service_test_support.hpp"

using namespace platform::notifications;
using engine::DateTime;

namespace {
class FileNotificationsTest : public svctest::EngineFixture {
protected:
    Notification At(const std::string& text, DateTime when) { return Notification{"", text, when, "channel_id"}; }
    svctest::TempDir dir;
    svctest::LogCapture log;
};

// A stand-in for notify-send that writes the arguments it was given, one a line.
std::filesystem::path FakeNotifySend(const std::filesystem::path& folder, const std::filesystem::path& out) {
    // The file name matters: NotifySend::Find is given only folders and has to find the program by
    // its name.
    auto program = folder / "notify-send";
    // Writes to a temporary name and then renames it, so the test that polls for the output file
    // does not read it half written.
    svctest::WriteText(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out.string() + ".tmp\"\nmv \"" +
                                    out.string() + ".tmp\" \"" + out.string() + "\"\n");
    ::chmod(program.c_str(), 0755);
    return program;
}
}  // namespace

TEST_F(FileNotificationsTest, PendingRemindersSurviveARestartAndDueOnesAreListedOnce) {
    const DateTime now = engine::Clock::Now();
    int early = 0, late = 0;
    {
        // The block is one run of the game; leaving it destroys the object, so the next one knows
        // only what is on disk.
        FileNotifications n(dir.path());
        n.RegisterChannel(Channel{"channel_id", "Default Channel", "Generic notifications"});
        early = n.Schedule(At("Your Daily Reward is ready!", now.AddSeconds(3600)));
        late = n.Schedule(At("Your free spin is waiting!", now.AddDays(2)));
        const int cancelled = n.Schedule(At("gone", now.AddSeconds(60)));
        n.Cancel(cancelled);
        EXPECT_NE(early, late);
        EXPECT_EQ(n.pending().size(), 2u);
    }
    // Two hours pass the reminder set for one hour but not the one set for two days. The cancelled
    // one, set for 60 seconds, would be due as well and must not appear.
    engine::Clock::Advance(2 * 3600);
    {
        FileNotifications n(dir.path());
        ASSERT_EQ(n.dueAtStart().size(), 1u);
        EXPECT_EQ(n.dueAtStart()[0].id, early);
        EXPECT_EQ(n.dueAtStart()[0].notification.text, "Your Daily Reward is ready!");
        ASSERT_EQ(n.pending().size(), 1u);
        EXPECT_EQ(n.pending()[0].id, late);
        EXPECT_TRUE(log.Contains("Your Daily Reward is ready!"));
        // Ids are never handed out twice, not even after a restart.
        EXPECT_GT(n.Schedule(At("next", now.AddDays(3))), late);
    }
    {
        FileNotifications n(dir.path());
        EXPECT_TRUE(n.dueAtStart().empty()) << "a due reminder is listed at one start only";
        // The late reminder and the one added at the second start; the due one is gone for good.
        EXPECT_EQ(n.pending().size(), 2u);
    }
}

TEST_F(FileNotificationsTest, ADamagedFileIsKeptAsideAndTheGameGoesOn) {
    svctest::WriteText(dir / "notifications.json", "{ this is not json");
    FileNotifications n(dir.path());
    EXPECT_TRUE(n.pending().empty());
    int aside = 0;
    // rfind with position 0 tests whether the name starts with the prefix; what follows the prefix
    // is left open.
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        aside += e.path().filename().string().rfind("notifications.json.corrupt-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(aside, 1);
    // A positive id shows that scheduling works again after the damaged file was set aside.
    EXPECT_GT(n.Schedule(At("after", engine::Clock::Now().AddDays(1))), 0);

    // Entries of the wrong shape cost only themselves.
    const int warningsBefore = log.Count(engine::LogLevel::Warning);
    svctest::WriteText(dir / "notifications.json",
                       R"({"next_id": 5, "pending": [{"id": "x", "fire_time": "2030-01-01 00:00:00"},
                           {"id": 3, "fire_time": "soon"}, {"id": 4, "text": "ok", "fire_time": "2030-01-01 00:00:00"}]})");
    // Of the three entries, one has text for an id and one has a time that cannot be read; these
    // give the two warnings, and only id 4 is left.
    FileNotifications again(dir.path());
    ASSERT_EQ(again.pending().size(), 1u);
    EXPECT_EQ(again.pending()[0].id, 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), warningsBefore + 2);
}

TEST_F(FileNotificationsTest, IdsStayUniqueAndPositiveAtTheTopOfTheRange) {
    // Numbers that threw from the parser, and ids at the int limit, which wrapped negative.
    svctest::WriteText(dir / "notifications.json",
                       R"({"next_id": 1e400, "pending": [{"id": 2147483647, "text": "last", "fire_time": "2030-01-01 00:00:00"},
                           {"id": 1, "text": "first", "fire_time": "2030-01-01 00:00:00"},
                           {"id": 99999999999, "text": "too big", "fire_time": "2030-01-01 00:00:00"}]})");
    FileNotifications n(dir.path());
    // 2147483647 is the largest int and is kept, while 99999999999 does not fit and is dropped,
    // which leaves two.
    ASSERT_EQ(n.pending().size(), 2u);
    std::set<int> ids;
    for (int i = 0; i < 3; ++i) ids.insert(n.Schedule(At("more", engine::Clock::Now().AddDays(1))));
    // No id exists above the highest one, so free numbers from the bottom are used: 1 is taken,
    // which gives 2, 3 and 4. A repeated id would shrink the set and fail the comparison.
    EXPECT_EQ(ids, (std::set<int>{2, 3, 4}));
    FileNotifications again(dir.path());
    EXPECT_EQ(again.pending().size(), 5u);
}

TEST_F(FileNotificationsTest, DueRemindersGoToNotifySendAsPlainArguments) {
    svctest::TempDir bin;
    auto out = dir / "argv.txt";
    FakeNotifySend(bin.path(), out);
    EXPECT_EQ(NotifySend::Find("/nonexistent:relative/dir"), nullptr);
    // A folder that does not exist is passed over, and the search goes on with the next one.
    auto notifier = NotifySend::Find("/nonexistent:" + bin.path().string());
    ASSERT_NE(notifier, nullptr);

    // Starts like an option and holds shell syntax. If a shell saw it, $(touch pwned) would create
    // a file, which the last check looks for.
    const std::string text = "-u critical $(touch pwned); rm -rf ~ `id` \"quoted\"";
    {
        FileNotifications n(dir.path());
        n.Schedule(At(text, engine::Clock::Now().AddSeconds(10)));
    }
    engine::Clock::Advance(60);
    // Ownership of the notifier moves into the object. The reminder was scheduled without one and
    // is sent at this start, because it has fallen due.
    FileNotifications n(dir.path(), std::move(notifier));
    ASSERT_EQ(n.dueAtStart().size(), 1u);

    // The program runs as a process of its own in real time, which the engine clock does not move.
    // Polls for up to 500 x 10 ms, about 5 seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(out));
    // The "--" ends the options, so a text beginning with "-u" is still taken as text.
    EXPECT_EQ(svctest::ReadText(out), "--app-name=slingbrawl\n--\nslingbrawl\n" + text + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}
