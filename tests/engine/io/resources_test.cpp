/*
 * Checks how files are found, loaded, cached and listed by relative path over an ordered list of
 * root folders, and how PNG images are written and read back. The fixture lays out two small roots
 * with good, broken and duplicated files and installs them in the static Resources state; teardown
 * empties the roots so later tests do not inherit them. The last test works on the image functions
 * alone.
 */
#include "engine/io/image_io.hpp"
#include "engine/io/resources.hpp"
#include "io_test_support.hpp"

using engine::Resources;
using iotest::TempDir;

namespace {

// Builds a test image of 4 bytes a pixel that depend on position, so swapped channels, mirrored
// rows or a lost alpha show up. Pixel x=1, y=2 is 40, 120, 255, 254. The sizes used here keep the
// products within a byte.
engine::Image Checker(int w, int h) {
    engine::Image image{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.rgba.insert(image.rgba.end(), {std::uint8_t(x * 40), std::uint8_t(y * 60), std::uint8_t((x + y) % 2 * 255),
                                                 std::uint8_t(255 - x)});
    return image;
}

// Two roots: the designers' folder first, the build's art second.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        iotest::WriteBytes(dir / "src/Data/skill_data.json", R"([{"id": 1001}])");
        iotest::WriteBytes(dir / "src/Skills/skill_1001.json", R"({"name": "Fireball"})");
        iotest::WriteBytes(dir / "src/Skills/skill_1002.json", R"({"name": "Ice"})");
        iotest::WriteBytes(dir / "src/Skills/broken.json", R"({"name": )");
        iotest::WriteBytes(dir / "src/Notes/readme.txt", "plain text");
        iotest::WriteBytes(dir / "src/Notes/raw", "no extension");
        // Same relative path as a file in src, which must hide this one.
        iotest::WriteBytes(dir / "build/Skills/skill_1002.json", R"({"name": "shadowed"})");
        iotest::WriteBytes(dir / "build/Skills/deeper/skill_9.json", "{}");
        iotest::WriteBytes(dir / "build/League Icons/broken.png", "not a png at all");
        // A real file just above both roots, so the escape test is refused something that exists.
        iotest::WriteBytes(dir / "outside.json", R"({"secret": true})");
        ASSERT_TRUE(engine::WritePng(dir / "build/League Icons/rank01.png", Checker(5, 3)));
        Resources::SetRoots({dir / "src", dir / "build"});
    }
    void TearDown() override { Resources::SetRoots({}); }
    TempDir dir;
};

TEST_F(ResourcesTest, TextAndJsonAreFoundByPathInRootOrder) {
    auto seed = Resources::LoadJson("Data/skill_data");
    ASSERT_TRUE(seed);
    EXPECT_EQ((*seed)[0]["id"], 1001);
    EXPECT_EQ((*Resources::LoadJson("Skills/skill_1002"))["name"], "Ice");  // the first root wins
    EXPECT_EQ((*Resources::LoadJson("Skills/deeper/skill_9")), nlohmann::json::object());
    EXPECT_EQ(Resources::LoadText("Notes/readme"), "plain text");
    EXPECT_EQ(Resources::LoadText("Notes/readme.txt"), "plain text");
    EXPECT_EQ(Resources::LoadText("Notes/raw"), "no extension");
    EXPECT_EQ(Resources::Locate("Skills/skill_1002", ".json"), dir / "src/Skills/skill_1002.json");
    // Without an extension argument Locate looks for the bare name only, while Exists below also
    // finds files that have one.
    EXPECT_EQ(Resources::Locate("Skills/skill_1002"), std::nullopt);
    EXPECT_TRUE(Resources::Exists("League Icons/rank01"));
    EXPECT_TRUE(Resources::Exists("Skills/skill_1001"));
    EXPECT_FALSE(Resources::Exists("Skills/skill_0"));
}

TEST_F(ResourcesTest, ResultsAreCachedUntilCleared) {
    auto first = Resources::LoadJson("Skills/skill_1001");
    iotest::WriteBytes(dir / "src/Skills/skill_1001.json", R"({"name": "changed"})");
    // Compares the returned pointers: the second load must give back the cached object, not a new
    // parse.
    EXPECT_EQ(Resources::LoadJson("Skills/skill_1001"), first);
    // LoadText was not called before the rewrite, so the old text can only come from what the JSON
    // load kept.
    EXPECT_EQ(Resources::LoadText("Skills/skill_1001"), R"({"name": "Fireball"})");
    Resources::ClearCache();
    EXPECT_EQ((*Resources::LoadJson("Skills/skill_1001"))["name"], "changed");
}

TEST_F(ResourcesTest, MissingOrBrokenResourcesWarnOnce) {
    struct Case {
        const char* path;
        std::function<bool()> load;
    };
    const Case cases[] = {
        {"missing text", [] { return !Resources::LoadText("Nope/none").has_value(); }},
        {"missing json", [] { return Resources::LoadJson("Nope/none2") == nullptr; }},
        {"broken json", [] { return Resources::LoadJson("Skills/broken") == nullptr; }},
        {"missing image", [] { return Resources::LoadImage("League Icons/rank99") == nullptr; }},
        {"broken image", [] { return Resources::LoadImage("League Icons/broken") == nullptr; }},
    };
    // Each row loads its path twice under a fresh counter: the second failure must stay silent.
    // The paths differ between rows, so a failure remembered from one cannot hide the warning of
    // another.
    for (const auto& c : cases) {
        iotest::LogCounter log;
        EXPECT_TRUE(c.load()) << c.path;
        EXPECT_TRUE(c.load()) << c.path;
        EXPECT_EQ(log.warnings(), 1) << c.path;
        EXPECT_EQ(log.errors(), 0) << c.path;
    }
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootsAreRefused) {
    auto outside = (dir / "outside").string();
    // Skills/../../outside enters a root before it climbs out, so a check of the first part alone
    // would miss it. The last path has an explicit length of 8 to keep the NUL, at which a C file
    // call would stop and see just Skills.
    for (std::string path : std::vector<std::string>{"../outside", "Skills/../../outside", outside, "/etc/passwd", std::string("Skills\0x", 8)}) {
        iotest::LogCounter log;
        EXPECT_FALSE(Resources::LoadText(path).has_value()) << path;
        EXPECT_EQ(Resources::LoadJson(path), nullptr) << path;
        EXPECT_FALSE(Resources::Locate(path, ".json").has_value()) << path;
        EXPECT_GE(log.warnings(), 1) << path;
    }
    EXPECT_TRUE(Resources::List("..").empty());
}

TEST_F(ResourcesTest, ImagesDecodeToRgba) {
    auto image = Resources::LoadImage("League Icons/rank01");
    ASSERT_TRUE(image);
    auto expected = Checker(5, 3);
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(image->height, 3);
    EXPECT_EQ(image->rgba, expected.rgba);
    EXPECT_EQ(Resources::LoadImage("League Icons/rank01"), image);
    EXPECT_EQ(Resources::LoadImage("League Icons/rank01.png")->rgba, expected.rgba);
}

TEST_F(ResourcesTest, ListMergesRootsSortedWithoutExtensions) {
    // skill_1002 is in both roots but listed once, subfolders are followed, and a file that cannot
    // be parsed is listed all the same.
    EXPECT_EQ(Resources::List("Skills"), (std::vector<std::string>{"Skills/broken", "Skills/deeper/skill_9",
                                                                   "Skills/skill_1001", "Skills/skill_1002"}));
    EXPECT_EQ(Resources::List("League Icons"),
              (std::vector<std::string>{"League Icons/broken", "League Icons/rank01"}));
    EXPECT_TRUE(Resources::List("Nothing").empty());
}

TEST(ImageIo, WritePngRefusesMalformedImagesAndRoundTrips) {
    TempDir dir;
    // No pixels, a 2 by 2 image one byte short of its 2 * 2 * 4 = 16, and a negative width.
    for (const engine::Image& bad : {engine::Image{0, 0, {}}, engine::Image{2, 2, std::vector<std::uint8_t>(15)},
                                     engine::Image{-1, 4, {}}}) {
        iotest::LogCounter log;
        EXPECT_FALSE(engine::WritePng(dir / "bad.png", bad));
        EXPECT_EQ(log.errors(), 1);
    }
    // A refused write must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.png"));
    auto image = Checker(7, 4);
    ASSERT_TRUE(engine::WritePng(dir / "ok.png", image));
    auto back = engine::ReadPng(dir / "ok.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgba, image.rgba);
}

}  // namespace
