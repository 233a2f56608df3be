/*
 * Checks how the text of the ad options becomes a LocalAdOptions, with problems sorted into two
 * lists. A chance outside 0 to 1 is pulled to the nearest bound and gives a warning, while a value
 * that cannot be used gives an error and leaves its field as it was. Items are judged one by one,
 * so a bad one does not undo its neighbours.
 */
#include <gtest/gtest.h>

#include "platform/ads/local/local_ad_options.hpp"

using platform::ads::LocalAdOptions;
using platform::ads::ParseLocalAdOptions;

TEST(LocalAdOptions, ReadsEveryKeyAndKeepsTheRest) {
    // The space after the first comma is deliberate: blanks between items are accepted.
    auto r = ParseLocalAdOptions("init=0.5, fill=0.9,latency=0.3,fail=0.1,revenue=0.002,countdown=3,close_early=1,refresh=0,seed=42");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    EXPECT_TRUE(r.warnings.empty());
    EXPECT_DOUBLE_EQ(r.options.initDelay, 0.5);
    EXPECT_DOUBLE_EQ(r.options.fill, 0.9);
    EXPECT_DOUBLE_EQ(r.options.latency, 0.3);
    EXPECT_DOUBLE_EQ(r.options.displayFail, 0.1);
    EXPECT_DOUBLE_EQ(r.options.revenue, 0.002);
    EXPECT_DOUBLE_EQ(r.options.countdown, 3);
    EXPECT_TRUE(r.options.closeEarly);
    EXPECT_DOUBLE_EQ(r.options.bannerRefresh, 0);
    EXPECT_EQ(r.options.seed, 42u);

    LocalAdOptions base;
    base.latency = 2;
    // Keys not named in the text come from the base passed in, so latency stays 2 while fill
    // becomes 1.
    auto partial = ParseLocalAdOptions("fill=1", base);
    ASSERT_TRUE(partial.ok());
    EXPECT_DOUBLE_EQ(partial.options.latency, 2);
    EXPECT_DOUBLE_EQ(partial.options.fill, 1);
}

TEST(LocalAdOptions, ChancesOutsideZeroToOneClampWithAWarning) {
    // The expected numbers cover both chances: "fill=1.5" ends at 1.0 with fail at its default
    // 0.0, and "fail=7" ends at 1.0 with fill at its default 0.9.
    struct Case {
        const char* text;
        double fill, fail;
    } cases[] = {{"fill=1.5", 1.0, 0.0}, {"fill=-0.2", 0.0, 0.0}, {"fail=7", 0.9, 1.0}};
    for (auto& c : cases) {
        auto r = ParseLocalAdOptions(c.text);
        EXPECT_TRUE(r.ok()) << c.text;
        ASSERT_EQ(r.warnings.size(), 1u) << c.text;
        EXPECT_DOUBLE_EQ(r.options.fill, c.fill) << c.text;
        EXPECT_DOUBLE_EQ(r.options.displayFail, c.fail) << c.text;
    }
}

TEST(LocalAdOptions, UnusableValuesAreErrorsAndKeepTheirDefaults) {
    // Covers negative and too large numbers, words, an unknown key and a key without a value.
    // "nan" matters because common number parsers accept it, and it slips through range checks
    // written as comparisons.
    const char* bad[] = {"latency=-1", "init=9999", "fill=lots", "revenue=-0.1", "wobble=1", "latency", "close_early=maybe",
                         "seed=-3",   "countdown=nan"};
    for (const char* text : bad) {
        auto r = ParseLocalAdOptions(text);
        EXPECT_FALSE(r.ok()) << text;
        ASSERT_EQ(r.errors.size(), 1u) << text;
        // The message names the command-line option, so a user can tell where the bad text came
        // from.
        EXPECT_NE(r.errors[0].find("--ads"), std::string::npos) << r.errors[0];
        LocalAdOptions d;
        EXPECT_DOUBLE_EQ(r.options.latency, d.latency) << text;
        EXPECT_DOUBLE_EQ(r.options.initDelay, d.initDelay) << text;
        EXPECT_DOUBLE_EQ(r.options.fill, d.fill) << text;
    }
    // One bad item does not spoil the good ones beside it.
    auto mixed = ParseLocalAdOptions("fill=0.5,latency=-1,init=2");
    EXPECT_EQ(mixed.errors.size(), 1u);
    EXPECT_DOUBLE_EQ(mixed.options.fill, 0.5);
    EXPECT_DOUBLE_EQ(mixed.options.initDelay, 2);
}
