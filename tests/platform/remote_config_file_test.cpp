/*
 * Checks a remote configuration that is published as a JSON file. Values pass through three
 * stages: defaults are registered, a fetch reads the file on a worker, and activation puts the
 * fetched values in front of the defaults. The helper FetchAndActivate walks through them and
 * waits for each callback, and the tests then look at the values and at their source. The other
 * cases cover fetches that fail, single values that cannot be used, and text read as a number.
 */
#include <gtest/gtest.h>

#include "platform/remote_config/local/file_remote_config.hpp"
#include "tests/platform/service_test_support.hpp"

using namespace platform::remote_config;

namespace {
class FileRemoteConfigTest : public svctest::EngineFixture {
protected:
    // Sets defaults, fetches and activates, as the game does; returns whether activation happened.
    bool FetchAndActivate(FileRemoteConfig& rc) {
        // The callbacks write to these locals by reference, so each step is awaited before the
        // next begins.
        bool defaultsSet = false, fetched = false;
        std::optional<bool> activated;
        // The tests below count on these numbers: 4 and 2500 are what they expect to read when
        // nothing usable was published.
        rc.SetDefaultsAsync({{"timing", std::int64_t{4}}, {"price", std::int64_t{2500}}, {"name", std::string("x")}},
                            [&] { defaultsSet = true; });
        EXPECT_TRUE(FramesUntil([&] { return defaultsSet; }));
        rc.FetchAsync(0, [&](const FetchTask& t) {
            // Holds for failed fetches too: completed means finished, and success is decided by
            // lastFetchStatus.
            EXPECT_TRUE(t.completed);
            fetched = true;
        });
        EXPECT_TRUE(FramesUntil([&] { return fetched; }));
        // Activation is skipped after a failed fetch, so false covers both a failed fetch and an
        // activation that changed nothing.
        if (rc.lastFetchStatus() != FetchStatus::Success) return false;
        rc.ActivateAsync([&](bool a) { activated = a; });
        EXPECT_TRUE(FramesUntil([&] { return activated.has_value(); }));
        return activated.value_or(false);
    }
    svctest::TempDir dir;
    svctest::LogCapture log;
};
}  // namespace

TEST_F(FileRemoteConfigTest, PublishedValuesReplaceDefaultsOnlyAfterActivation) {
    svctest::WriteText(dir / "remote_config.json", R"({"timing": -1, "price": 1800, "extra": 2.5, "nested": {"a": 1}})");
    FileRemoteConfig rc(dir / "remote_config.json", std::make_shared<platform::Worker>("rc"));
    EXPECT_EQ(rc.GetValue("timing").AsLong(), std::nullopt) << "nothing registered yet";
    ASSERT_TRUE(FetchAndActivate(rc));
    EXPECT_EQ(rc.GetValue("timing").AsLong(), -1);
    EXPECT_EQ(rc.GetValue("timing").source, ValueSource::Remote);
    EXPECT_EQ(rc.GetValue("price").AsLong(), 1800);
    EXPECT_EQ(rc.GetValue("extra").AsLong(), std::nullopt) << "2.5 is not a whole number";
    EXPECT_DOUBLE_EQ(rc.GetValue("extra").AsDouble().value_or(0), 2.5);
    // The file has no "name", so its default stays visible beside the published values.
    EXPECT_EQ(rc.GetValue("name").AsString(), "x");
    EXPECT_EQ(rc.GetValue("name").source, ValueSource::Default);
    EXPECT_TRUE(log.Contains("'nested'")) << "an object value is said and skipped";
    // Compares just the date, leaving the time of day open.
    EXPECT_EQ(rc.lastFetchTime().ToString().substr(0, 10), "2024-06-01");
}

TEST_F(FileRemoteConfigTest, MissingDamagedOrUnreachableFetchesFailAndKeepDefaults) {
    svctest::WriteText(dir / "bad.json", "{\"timing\": ");
    svctest::WriteText(dir / "array.json", "[1, 2]");
    svctest::WriteText(dir / "good.json", R"({"timing": 9})");
    // The first three cases fail because of the file; the last has a good file and fails only
    // because it is offline.
    struct Case {
        std::string file;
        bool online;
    } cases[] = {{"absent.json", true}, {"bad.json", true}, {"array.json", true}, {"good.json", false}};
    for (auto& c : cases) {
        const int warningsBefore = log.Count(engine::LogLevel::Warning);
        // The callback refers to c, which outlives rc: rc is destroyed at the end of each pass.
        FileRemoteConfig rc(dir / c.file, std::make_shared<platform::Worker>("rc"), [&c] { return c.online; });
        EXPECT_FALSE(FetchAndActivate(rc)) << c.file;
        EXPECT_EQ(rc.lastFetchStatus(), FetchStatus::Failure) << c.file;
        EXPECT_EQ(rc.GetValue("timing").AsLong(), 4) << c.file;
        EXPECT_EQ(rc.GetValue("timing").source, ValueSource::Default) << c.file;
        // Nothing published yet is no fault: an info line, no warning.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), warningsBefore + (c.file == "absent.json" ? 0 : 1)) << c.file;
    }
}

TEST(ConfigValue, TypedReadsRefuseTextOfAnotherType) {
    // "4.5" and "3 " begin with a valid number, so a read that stops at the first odd character
    // would wrongly accept them. Twenty nines exceed the 64-bit range, which ends near 9.2e18.
    struct Case {
        const char* text;
        std::optional<std::int64_t> asLong;
    } cases[] = {{"4", 4}, {"-1", -1}, {"+7", 7}, {"4.5", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt},
                 {"99999999999999999999", std::nullopt}, {"3 ", std::nullopt}};
    // The extra parentheses keep the macro from splitting the braces at their comma.
    for (auto& c : cases) EXPECT_EQ((ConfigValue{c.text, ValueSource::Remote}.AsLong()), c.asLong) << c.text;
}

TEST_F(FileRemoteConfigTest, AnOutOfRangeNumberCostsOnlyItsKeyAndEndlessFilesAreRefused) {
    // 1e400 is valid JSON but too large for a double, so the file parses and only this value is
    // lost.
    svctest::WriteText(dir / "remote_config.json", R"({"timing": 1e400, "price": 1800})");
    FileRemoteConfig rc(dir / "remote_config.json", std::make_shared<platform::Worker>("rc"));
    ASSERT_TRUE(FetchAndActivate(rc));
    EXPECT_EQ(rc.GetValue("price").AsLong(), 1800);
    EXPECT_EQ(rc.GetValue("timing").AsLong(), 4) << "keeps its default";
    EXPECT_TRUE(log.Contains("published 'timing' is not a number (in range)"));
    // The file as a whole must not be rejected because of one bad number.
    EXPECT_FALSE(log.Contains("is not a JSON object"));

    // This device never reaches an end, so the fetch can finish only if reading stops at a limit.
    FileRemoteConfig endless("/dev/zero", std::make_shared<platform::Worker>("rc"));
    EXPECT_FALSE(FetchAndActivate(endless));
    EXPECT_TRUE(log.Contains("/dev/zero: larger than 1024 KB"));
    // The helper registered the defaults before the fetch failed, so they are still there to read.
    EXPECT_EQ(endless.GetValue("price").AsLong(), 2500);
}
