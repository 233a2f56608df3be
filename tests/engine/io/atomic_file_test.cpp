/*
 * Checks whole-file writes and reads, the setting aside of damaged files, and the JSON loading
 * that uses both ideas. Each test works in its own temporary folder. A LogCounter made just before
 * a call counts the warnings and errors logged from then on, and folder listings show whether
 * stray files were left.
 */
#include "engine/io/atomic_file.hpp"
#include "io_test_support.hpp"

using iotest::TempDir;

namespace {

TEST(AtomicFile, WritesReplaceWholeAndLeaveNoTemporaryFiles) {
    TempDir dir;
    auto file = dir / "skill_data.json";
    EXPECT_FALSE(engine::ReadFile(file).has_value());
    ASSERT_TRUE(engine::WriteFileAtomic(file, "first, the longer contents"));
    // The length 7 keeps the zero byte inside the string; read as a C string it would end after
    // "se". The shorter contents also show that nothing of the longer first text remains.
    ASSERT_TRUE(engine::WriteFileAtomic(file, std::string("se\0cond", 7)));
    EXPECT_EQ(engine::ReadFile(file), std::string("se\0cond", 7));
    ASSERT_TRUE(engine::WriteFileAtomic(file, ""));
    // An empty file reads as an empty string, unlike the missing file above, which gives no value.
    EXPECT_EQ(engine::ReadFile(file), "");
    EXPECT_EQ(iotest::NamesStartingWith(dir.path(), ""), std::vector<std::string>{"skill_data.json"});
}

TEST(AtomicFile, AFailedWriteSaysSoAndKeepsTheOldFile) {
    TempDir dir;
    auto file = dir / "data.json";
    ASSERT_TRUE(engine::WriteFileAtomic(file, "old"));
    std::filesystem::create_directory(dir / "folder");
    // One target lacks its parent folder, the other is itself a folder.
    for (auto target : {dir / "missing" / "x.json", dir / "folder"}) {
        iotest::LogCounter log;
        EXPECT_FALSE(engine::WriteFileAtomic(target, "new")) << target;
        EXPECT_EQ(log.errors(), 1) << target;
    }
    EXPECT_EQ(engine::ReadFile(file), "old");
    EXPECT_EQ(iotest::NamesStartingWith(dir.path(), "").size(), 2u);  // data.json and folder

    iotest::LogCounter log;
    // Reading a folder logs a warning, where the failed writes above logged errors.
    EXPECT_FALSE(engine::ReadFile(dir / "folder").has_value());
    EXPECT_EQ(log.warnings(), 1);
}

TEST(AtomicFile, MoveAsideKeepsEveryDamagedCopy) {
    TempDir dir;
    auto file = dir / "AllCharacterData.json";
    std::vector<std::filesystem::path> moved;
    for (const char* contents : {"one", "two"}) {
        iotest::WriteBytes(file, contents);
        iotest::LogCounter log;
        auto aside = engine::MoveAside(file, "test");
        ASSERT_TRUE(aside.has_value());
        EXPECT_EQ(log.errors(), 1);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(aside->parent_path(), dir.path());
        // rfind from position 0 tests for a prefix.
        EXPECT_EQ(aside->filename().string().rfind("AllCharacterData.json.corrupt-", 0), 0u);
        EXPECT_EQ(iotest::ReadBytes(*aside), contents);
        moved.push_back(*aside);
    }
    // Both copies came from the same file name, so equal names would mean that the second replaced
    // the first.
    EXPECT_NE(moved[0], moved[1]);

    iotest::LogCounter log;
    EXPECT_FALSE(engine::MoveAside(dir / "nothing-here", "test").has_value());
    EXPECT_EQ(log.errors(), 1);
}

TEST(AtomicFile, LoadJsonFileParsesOrMovesTheDamagedFileAside) {
    TempDir dir;
    auto good = dir / "good.json";
    ASSERT_TRUE(engine::WriteFileAtomic(good, R"({"list": [1, 2, 3]})"));
    auto json = engine::LoadJsonFile(good);
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ((*json)["list"].size(), 3u);

    // Text cut short, an empty file and control bytes all count as damaged, and each leaves its
    // own copy, hence the 3 below.
    for (const char* bad : {R"({"list": [1, 2)", "", "\x01\x02\x03"}) {
        auto file = dir / "bad.json";
        iotest::WriteBytes(file, bad);
        iotest::LogCounter log;
        EXPECT_FALSE(engine::LoadJsonFile(file).has_value());
        EXPECT_EQ(log.errors(), 1);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(iotest::NamesStartingWith(dir.path(), "bad.json.corrupt-").size(), 3u);

    iotest::LogCounter log;
    EXPECT_FALSE(engine::LoadJsonFile(dir / "absent.json").has_value());
    // An absent file gives no value and no log line, so it can be told from a damaged one.
    EXPECT_EQ(log.errors() + log.warnings(), 0);
}

}  // namespace
