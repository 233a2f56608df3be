/*
 * Checks the seeded random source, the date type and the settable clock. Random and Clock are
 * called without an instance, so a test seeds or sets them before it relies on their answers.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "engine/core/random.hpp"

using namespace engine;

TEST(RandomTest, RangesFollowTheUsualBoundsAndSeedsRepeat) {
    Random::InitState(42);
    bool sawMin = false;
    for (int i = 0; i < 10000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "integer ranges exclude the maximum";
        sawMin |= v == 0;
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A reversed range gives back its first argument, as the empty range above does.
    EXPECT_EQ(Random::Range(5, 2), 5);
    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    // Seeding with 7 again restarts the sequence, so this first draw must equal the first draw
    // after the earlier seeding.
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(ClockTest, DateTextRoundTripsAndBadTextIsRejected) {
    auto d = DateTime::Parse("2026-12-23 02:17:05");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ToString(), "2026-12-23 02:17:05");
    // Nine days on from the 23rd is day 32 of a 31-day month, so month and year both roll over.
    EXPECT_EQ(d->AddDays(9).ToString(), "2027-01-01 02:17:05");
    EXPECT_EQ(d->Date().ToString(), "2026-12-23 00:00:00");
    EXPECT_NEAR(d->AddSeconds(86400).TotalHoursSince(*d), 24.0, 1e-9);
    // April has 30 days, so its 31st is refused and not carried into May.
    for (const char* bad : {"", "yesterday", "2026-13-01 00:00:00", "2026-04-31 10:00:00", "2026-01-01 25:00:00",
                            "2026-01-01 10:00:00 extra", "12/23/2026 10:00:00"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(ClockTest, SetClockRunsOnFromTheSetMoment) {
    Clock::Set(*DateTime::Parse("2026-01-01 08:00:00"));
    EXPECT_EQ(Clock::Now().ToString(), "2026-01-01 08:00:00");
    Clock::Advance(3600);
    EXPECT_EQ(Clock::Now().ToString(), "2026-01-01 09:00:00");
    Clock::Reset();
    EXPECT_GT(Clock::Now().year(), 2000);
}
