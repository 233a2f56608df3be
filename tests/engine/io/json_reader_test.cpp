/*
 * Checks how JSON is kept within limits of size, nesting and number range. The tests start with
 * the parser, go on to the bounded reading of files, and end with the callers: LoadJsonFile sets a
 * refused file aside, while Resources::LoadJson warns and returns null. One more test covers
 * temporary files left by processes that have ended.
 */
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/atomic_file.hpp"
#include "engine/io/json_reader.hpp"
#include "engine/io/resources.hpp"
#include "io_test_support.hpp"

using engine::JsonReader;
using iotest::TempDir;

namespace {

// Nested(3) is "[[[]]]". The brackets balance, so only a depth limit gives a reason to refuse it.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonReader, RefusesWhatWouldThrowRecurseOrExhaustWithoutQuotingIt) {
    // In the third case the bad token starts at column 7, after the six characters of {"a": and a
    // space. The last case holds 5 * 1024 = 5120 KB of text, over the 4096 KB limit.
    struct Case {
        std::string text;
        std::string expect;  // part of the error
    } cases[] = {
        {"", "empty"},
        {" \n\t", "empty"},
        {"{\"a\": secret-token}", "not valid JSON (line 1, column 7)"},
        {"{\"a\": 1,\n \"b\": \"\xff\"}", "not valid JSON (line 2"},
        {Nested(65), "nested deeper than 64 levels"},
        {Nested(1000000), "nested deeper than 64 levels"},
        {"[\"" + std::string(5u << 20, 'x') + "\"]", "larger than 4096 KB"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(JsonReader::Parse(c.text, "notifications.json", error)) << c.expect;
        EXPECT_NE(error.find("notifications.json: " + c.expect), std::string::npos) << error;
        // The message names a place but quotes none of the text, so file contents do not spread
        // into it.
        EXPECT_EQ(error.find("secret"), std::string::npos) << error;
        EXPECT_LT(error.size(), 120u);
    }
    std::string error;
    // Depth 64 is still accepted and 65 is not.
    EXPECT_TRUE(JsonReader::Parse(Nested(64), "x", error)) << error;
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(JsonReader::Parse("[\"" + std::string(100, '[') + "\"]", "x", error)) << error;
}

TEST(JsonReader, ANumberBeyondADoubleCostsOnlyItsMember) {
    std::string error;
    // These numbers are valid JSON but exceed the largest double, about 1.8e308; "digits" is a 1
    // followed by 400 zeros. Each becomes null while its neighbours keep their values, and the
    // same characters inside a string stay text.
    auto j = JsonReader::Parse(R"({"next_id": 1e400, "big": -1E+999, "digits": 1)" + std::string(400, '0') +
                                   R"(, "fine": 2.5e3, "text": "1e400"})",
                               "x", error);
    ASSERT_TRUE(j) << error;
    EXPECT_TRUE((*j)["next_id"].is_null());
    EXPECT_TRUE((*j)["big"].is_null());
    EXPECT_TRUE((*j)["digits"].is_null());
    EXPECT_EQ((*j)["fine"], 2500.0);
    EXPECT_EQ((*j)["text"], "1e400");
}

TEST(JsonReader, ReadsAtMostTheLimitFromFilesDevicesAndPipes) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(JsonReader::ReadText(dir / "missing.json", 100, error));
    // A missing file leaves the error empty, so a caller can tell it from one that exists but
    // cannot be read.
    EXPECT_EQ(error, "");
    EXPECT_FALSE(JsonReader::ReadText(dir.path(), 100, error));
    EXPECT_NE(error.find("is a folder"), std::string::npos);

    // 101 bytes go over the limit of 100; exactly 100 pass below.
    iotest::WriteBytes(dir / "big.json", std::string(101, ' '));
    EXPECT_FALSE(JsonReader::ReadText(dir / "big.json", 100, error));
    EXPECT_NE(error.find("larger than"), std::string::npos);
    iotest::WriteBytes(dir / "ok.json", std::string(100, ' '));
    // On failure the fallback "?" has size 1, so the check fails cleanly instead of reading an
    // empty optional.
    EXPECT_EQ(JsonReader::ReadText(dir / "ok.json", 100, error).value_or("?").size(), 100u);

    // A device that never ends: refused after the limit, not read until memory runs out.
    EXPECT_FALSE(JsonReader::ReadText("/dev/zero", 1u << 20, error));
    // 1 << 20 bytes are 1024 KB.
    EXPECT_NE(error.find("larger than 1024 KB"), std::string::npos) << error;
}

TEST(JsonReader, SavesThatCannotBeReadAreSetAsideAndResourcesRefused) {
    TempDir dir;
    // The nesting here is well formed, so the file is set aside for its depth alone.
    iotest::WriteBytes(dir / "notifications.json", "{\"pending\": " + Nested(200000) + "}");
    EXPECT_FALSE(engine::LoadJsonFile(dir / "notifications.json"));
    EXPECT_EQ(iotest::NamesStartingWith(dir.path(), "notifications.json.corrupt-").size(), 1u);

    iotest::WriteBytes(dir / "big.json", "[" + std::string(5u << 20, ' ') + "]");
    EXPECT_FALSE(engine::LoadJsonFile(dir / "big.json"));
    EXPECT_EQ(iotest::NamesStartingWith(dir.path(), "big.json.corrupt-").size(), 1u);

    iotest::WriteBytes(dir / "assets" / "Data" / "deep.json", Nested(100000));
    iotest::WriteBytes(dir / "assets" / "Data" / "huge.json", "{\"damage\": 1e400, \"time\": 2}");
    engine::Resources::SetRoots({dir / "assets"});
    iotest::LogCounter log;
    EXPECT_EQ(engine::Resources::LoadJson("Data/deep"), nullptr);
    EXPECT_EQ(log.warnings(), 1);
    auto huge = engine::Resources::LoadJson("Data/huge");
    ASSERT_NE(huge, nullptr);
    // The oversized damage value does not cost the file its other member.
    EXPECT_EQ((*huge)["time"], 2);
    // The roots stay set between tests, so they are cleared before the temporary folder goes.
    engine::Resources::SetRoots({});
}

TEST(AtomicFile, StaleTemporaryFilesOfDeadWritersAreRemoved) {
    TempDir dir;
    pid_t child = ::fork();
    // _exit leaves at once, without running the exit handlers or flushing the buffers copied from
    // the test process.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);  // its id now names no process
    // The number after ".tmp-" is the writer's process id, which decides whether the file is
    // stale.
    const std::string dead = ".skill_data.json.tmp-" + std::to_string(child) + "-3";
    const std::string mine = ".skill_data.json.tmp-" + std::to_string(::getpid()) + "-1";
    // Only the first name is removed. The second belongs to this living process, the third is an
    // ordinary file, ".tmp-12" lacks a file name and second number, and "abc" is no process id;
    // that leaves 4 of 5.
    for (auto name : {dead, mine, std::string("skill_data.json"), std::string(".tmp-12"), std::string(".x.tmp-abc-1")})
        iotest::WriteBytes(dir / name, "{}");
    EXPECT_EQ(engine::RemoveStaleTempFiles(dir.path()), 1);
    auto left = iotest::NamesStartingWith(dir.path(), "");
    EXPECT_EQ(std::count(left.begin(), left.end(), dead), 0);
    EXPECT_EQ(left.size(), 4u);
}

}  // namespace
