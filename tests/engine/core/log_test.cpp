/*
 * Checks that the log cuts overlong lines, when lines reach the disk, and that the file is limited
 * in size. Each test writes to a log file in a temporary directory of its own and reads it back
 * through OnDisk, which sees only what has really been written out. The log is global state, so
 * TearDown detaches the file and turns the console on again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/log.hpp"

namespace {
namespace fs = std::filesystem;

class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sb_log_XXXXXX").string();
        // mkdtemp replaces the X's in place, so the string holds the real directory name
        // afterwards.
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        _dir = pattern;
        engine::Log::SetConsole(false);
        ASSERT_TRUE(engine::Log::SetFile(file()));
    }
    void TearDown() override {
        // Detaches the log from the file before its directory is deleted.
        engine::Log::SetFile({});
        engine::Log::SetConsole(true);
        fs::remove_all(_dir);
    }
    fs::path file() const { return _dir / "slingbrawl.log"; }
    // What another process would find on the disk now, without this one flushing first.
    std::string OnDisk(const fs::path& f) const {
        std::ifstream in(f, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path _dir;
};

TEST_F(LogFile, LongLinesAreCutAndMarkedForTheFileAndEveryListener) {
    std::string seen;
    auto token = engine::Log::onLine().Add([&](engine::LogLevel, std::string_view text) { seen = text; });
    // A multi-byte character across the cut must not be split.
    engine::Log::Info(std::string(1999, 'a') + "\xc3\xa9" + std::string(5u << 20, 'b'));
    engine::Log::onLine().Remove(token);
    EXPECT_LT(seen.size(), engine::Log::kMaxLineLength + 40);
    EXPECT_EQ(seen.substr(0, 1999), std::string(1999, 'a'));
    EXPECT_EQ(seen.substr(1999, 1), " ");
    EXPECT_NE(seen.find("[cut: 5242882 more bytes]"), std::string::npos) << seen.substr(1990);
    engine::Log::Flush();
    EXPECT_LT(fs::file_size(file()), engine::Log::kMaxLineLength + 60);
}

TEST_F(LogFile, ProblemsReachTheDiskAtOnceAndOtherLinesWithinASecond) {
    engine::Log::Info("first ordinary line");
    engine::Log::Error("the save could not be written");
    EXPECT_NE(OnDisk(file()).find("error the save could not be written"), std::string::npos);
    engine::Log::Info("an ordinary line");
    EXPECT_EQ(OnDisk(file()).find("an ordinary line"), std::string::npos);  // still buffered
    // Just over the one-second interval, so the FlushIfDue call below has something due.
    std::this_thread::sleep_for(std::chrono::milliseconds(1050));
    engine::Log::FlushIfDue();
    EXPECT_NE(OnDisk(file()).find("info an ordinary line"), std::string::npos);
}

TEST_F(LogFile, TheFileStartsOverPastItsLimitKeepingOneOlderCopy) {
    const std::string line(1000, 'x');
    // The text alone passes the limit by several lines, even before counting what the log adds to
    // each.
    const std::size_t lines = engine::Log::kMaxFileBytes / line.size() + 10;
    for (std::size_t i = 0; i < lines; ++i) engine::Log::Info(line);
    engine::Log::Info("the latest line");
    engine::Log::Flush();
    fs::path older = file();
    older += ".1";
    ASSERT_TRUE(fs::exists(older));
    // The line that crosses the limit may still land in the older file, hence the allowance.
    EXPECT_LE(fs::file_size(older), engine::Log::kMaxFileBytes + 2000);
    EXPECT_LT(fs::file_size(file()), engine::Log::kMaxFileBytes);
    EXPECT_NE(OnDisk(file()).find("the latest line"), std::string::npos);
    // Reopened later, the size on disk counts: it does not grow past the limit across runs.
    ASSERT_TRUE(engine::Log::SetFile(file()));
    for (std::size_t i = 0; i < lines; ++i) engine::Log::Info(line);
    engine::Log::Flush();
    EXPECT_LT(fs::file_size(file()), engine::Log::kMaxFileBytes);
}

}  // namespace
