/*
 * Checks where the data folder lies, how it is changed and which file names may be joined to it.
 * DataFolder keeps one current folder for the whole process: Set replaces it if the new one can be
 * made and written, path falls back on Default when none was set, and File joins a name inside it.
 * The fixture resets that choice after each test, and EnvVar guards put the environment back.
 */
#include <cstdlib>

#include "engine/io/data_folder.hpp"
#include "io_test_support.hpp"

using engine::DataFolder;
using iotest::TempDir;

namespace {

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : _name(name) {
        // The old value is copied because the pointer from getenv may not survive the setenv
        // below.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        // Unset and empty are different states, so a variable that did not exist is removed again
        // and not set to "".
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    // A bare pointer: the name must outlive the guard, as the literals used here do.
    const char* _name;
    std::optional<std::string> _old;
};

class DataFolderTest : public ::testing::Test {
protected:
    // Runs before dir is destroyed, so DataFolder is reset while the test's folder still exists.
    void TearDown() override { DataFolder::Reset(); }
    TempDir dir;
};

TEST_F(DataFolderTest, DefaultFollowsXdgThenHome) {
    {
        EnvVar xdg("XDG_DATA_HOME", (dir.path() / "xdg").c_str());
        EXPECT_EQ(DataFolder::Default(), dir.path() / "xdg" / "slingbrawl");
        // The first use without a Set creates the default folder.
        EXPECT_EQ(DataFolder::path(), dir.path() / "xdg" / "slingbrawl");
        EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "xdg" / "slingbrawl"));
    }
    EnvVar home("HOME", dir.path().c_str());
    // An unset, empty or relative value is passed over, and the default then comes from HOME.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/xdg"}) {
        EnvVar x("XDG_DATA_HOME", xdg);
        EXPECT_EQ(DataFolder::Default(), dir.path() / ".local/share/slingbrawl") << (xdg ? xdg : "(unset)");
    }
}

TEST_F(DataFolderTest, SetCreatesNestedFoldersAndFilesJoinInside) {
    auto target = dir.path() / "a b" / "deep" / "data";
    ASSERT_TRUE(DataFolder::Set(target));
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(DataFolder::path(), target);
    EXPECT_TRUE(iotest::NamesStartingWith(target, "").empty());  // the write check leaves nothing

    // Leading slashes are dropped; joined as it stands, an absolute name would replace the folder
    // in a std::filesystem path.
    EXPECT_EQ(DataFolder::File("/skill_data.json"), target / "skill_data.json");
    EXPECT_EQ(DataFolder::File("//AllCharacterData.json"), target / "AllCharacterData.json");
    EXPECT_EQ(DataFolder::File("prefs.sqlite"), target / "prefs.sqlite");
    EXPECT_EQ(DataFolder::File("logs/./today.txt"), target / "logs/today.txt");
    // The ".." only cancels "logs", so the result stays inside and is allowed.
    EXPECT_EQ(DataFolder::File("logs/../today.txt"), target / "today.txt");
}

TEST_F(DataFolderTest, NamesThatLeaveTheFolderAreRefused) {
    ASSERT_TRUE(DataFolder::Set(dir.path()));
    // Besides names that climb out, those that come to the folder itself are refused, such as
    // "a/..". The length 3 keeps the zero byte in the last name.
    for (std::string name : std::vector<std::string>{"", "/", "..", "/../etc/passwd", "../x", "a/../../x", "a/..", ".", std::string("a\0b", 3)}) {
        iotest::LogCounter log;
        EXPECT_TRUE(DataFolder::File(name).empty()) << name;
        EXPECT_EQ(log.warnings(), 1) << name;
    }
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeOrWrittenIsReported) {
    ASSERT_TRUE(DataFolder::Set(dir.path() / "good"));
    iotest::WriteBytes(dir / "file", "in the way");

    std::vector<std::filesystem::path> bad = {dir / "file", dir.path() / "file" / "below", ""};
    // This case fails for root too, which ignores ordinary folder permissions.
    if (std::filesystem::is_directory("/proc/self")) bad.push_back("/proc/self/slingbrawl");
    for (const auto& p : bad) {
        iotest::LogCounter log;
        EXPECT_FALSE(DataFolder::Set(p)) << p;
        EXPECT_EQ(log.errors(), 1) << p;
        EXPECT_EQ(DataFolder::path(), dir.path() / "good");  // the folder in use stays
    }
    EXPECT_EQ(iotest::ReadBytes(dir / "file"), "in the way");
}

TEST_F(DataFolderTest, AReadOnlyFolderIsReported) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in read-only folders; covered by the /proc case";
    auto ro = dir / "ro";
    std::filesystem::create_directory(ro);
    // The folder can still be listed and entered, but nothing can be created in it.
    std::filesystem::permissions(ro, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    iotest::LogCounter log;
    EXPECT_FALSE(DataFolder::Set(ro));
    EXPECT_EQ(log.errors(), 1);
    std::filesystem::permissions(ro, std::filesystem::perms::owner_all);
}

}  // namespace
