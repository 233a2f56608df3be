// Hazards as content: the shipped league table and tuning, what bad content falls back to, and a
// hazard registered by name that a league row then places.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <unistd.h>

#include "engine/core/log.hpp"
#include "game/stage/hazard_registry.hpp"
#include "game/stage/hazard_tuning.hpp"
#include "game/stage/stage_env_wind.hpp"
#include "game/stage/stage_trap_fire.hpp"
#include "game/stage/stage_trap_laser_gun.hpp"
#include "game/stage/stage_trap_laser_gun_laser.hpp"
#include "stage_test_support.hpp"

namespace stage_test {
namespace {

namespace fs = std::filesystem;
using gameplay::HazardChoice;
using gameplay::LeagueHazards;
using gameplay::StageContent;

// Keeps the options in their order and drops the weights, so comparing the result with a list also
// checks the order in which a row names its hazards.
std::vector<std::string> Names(const HazardChoice& choice) {
    std::vector<std::string> names;
    for (const auto& option : choice) names.push_back(option.hazard);
    return names;
}

// Compares the four choices option by option and in order: the same hazards listed in another
// order count as a different row. The ambient chance is compared exactly, without a tolerance.
bool SameRow(const LeagueHazards& a, const LeagueHazards& b) {
    const auto same = [](const HazardChoice& x, const HazardChoice& y) {
        // The sizes have to match before the loop, because it indexes both lists with the length
        // of the first.
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i].hazard != y[i].hazard || x[i].weight != y[i].weight) return false;
        return true;
    };
    return same(a.groundUpDown, b.groundUpDown) && same(a.groundLeftRight, b.groundLeftRight) &&
           same(a.platformUpDown, b.platformUpDown) && same(a.platformLeftRight, b.platformLeftRight) &&
           a.ambient == b.ambient && a.ambientChance == b.ambientChance;
}

// A component for a hazard the game does not have.
class TestSpikes : public engine::Component {
public:
    // Differs from the 3 that the test's file sets, so a component that reads 3 can only have got
    // it from the tuning.
    float height = 1;
};

// Each test gets a scratch folder whose stage files can stand in front of the shipped ones, and a
// log listener that collects warnings. ReadWith() writes a hazards file there and reloads the
// content; the checks then look at the returned content, at the warnings or at prefabs built
// afterwards. Resource roots, content and hazard registry are global, so TearDown() has to put all
// three back for the next test.
class HazardContentTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // The process id and the test name together keep tests that run at the same time in
        // separate processes out of each other's folder.
        _folder = fs::temp_directory_path() /
                  ("sb-hazards-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left behind by an earlier process with the same id would otherwise feed its old
        // files into this test.
        fs::remove_all(_folder);
        // The Stages folder has to exist before ReadWith() writes into it, since opening an output
        // stream does not create directories.
        fs::create_directories(_folder / "Stages");
        // The listener captures this, so its token is kept and TearDown() removes it before the
        // fixture is destroyed.
        _token = engine::Log::onLine().Add([this](engine::LogLevel level, std::string_view text) {
            // Lines below warning level are dropped, which lets a test require an empty list for
            // good content. The text is copied into a string because a view need not outlive the
            // call.
            if (level >= engine::LogLevel::Warning) warnings.emplace_back(text);
        });
    }
    void TearDown() override {
        engine::Log::onLine().Remove(_token);
        // Comes before the reload below, so that the shipped content is read against the standard
        // hazards and not against one that a test registered.
        gameplay::HazardRegistry::Reset();
        // Roots, cache, reload: in this order the content is read from the shipped files again.
        // Reloading first would take the test's file once more, and the folder may go only when no
        // root points to it.
        engine::Resources::SetRoots({SB_ASSETS_DIR});
        engine::Resources::ClearCache();
        StageContent::Reload();
        fs::remove_all(_folder);
        StageTest::TearDown();
    }

    // Reads the stage content with this hazards file (none: no file) over the shipped one.
    const StageContent& ReadWith(const char* hazardsJson) {
        if (hazardsJson) {
            // The stream is a temporary that closes at the end of this statement, so the file is
            // complete before anything reads it. Opening it also empties it, so each call replaces
            // the hazards file of the call before.
            std::ofstream(_folder / "Stages" / "stage_hazards.json") << hazardsJson;
            // The scratch folder comes first and wins for the hazards file; the other stage files
            // are still found in the shipped assets.
            engine::Resources::SetRoots({_folder, SB_ASSETS_DIR});
        } else {
            // The other stage files without the hazards one.
            for (const char* name : {"stage_generate.json", "stage_tutorial.json", "stage_looks.json"})
                fs::copy_file(fs::path(SB_ASSETS_DIR) / "Stages" / name, _folder / "Stages" / name,
                              fs::copy_options::overwrite_existing);
            // The shipped assets must not be a root here, or their hazards file would be found
            // after all. The folder must not hold one from an earlier call either, as this branch
            // does not delete it.
            engine::Resources::SetRoots({_folder});
        }
        engine::Resources::ClearCache();
        // Emptied right before the reload, so the list holds only what this one read reports.
        warnings.clear();
        StageContent::Reload();
        return StageContent::Get();
    }

    // Looks for a fragment anywhere in a line, so a test names just the telling part of a message
    // and not its whole wording.
    bool Warned(std::string_view part) const {
        for (const auto& line : warnings)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    template <class T>
    static T& Built(const char* prefab) {
        // Call this after the content has been read: the tests rely on the new object carrying the
        // tuning values loaded at that point.
        GameObject* go = engine::Instantiate(prefab);
        EXPECT_NE(go, nullptr);
        return *go->GetComponentInChildren<T>(true);
    }

    std::vector<std::string> warnings;

private:
    fs::path _folder;
    std::uint64_t _token = 0;
};

TEST_F(HazardContentTest, TheShippedTableGivesEveryLeagueItsHazards) {
    using V = std::vector<std::string>;
    // There is no column for the left and right faces of platforms; those are checked only through
    // SameRow() against the built-in table.
    struct Row {
        int league;
        V groundUpDown, groundLeftRight, platformUpDown;
        bool wind;
    };
    const V fire{"fire"}, electric{"electric_platform"}, laser{"laser_gun"};
    const Row rows[] = {
        {1, {}, {}, {}, false},
        {2, fire, fire, fire, false},
        {3, {}, {}, electric, false},
        {4, laser, {}, laser, false},
        {5, fire, fire, fire, true},
        {6, {}, {}, electric, true},
        {7, laser, {}, laser, true},
        {8, fire, fire, {"fire", "electric_platform"}, true},
        {9, {"laser_gun", "fire"}, fire, {"fire", "electric_platform", "laser_gun"}, true},
        {10, {"laser_gun", "fire"}, fire, {"fire", "electric_platform", "laser_gun"}, true},
    };
    // Without this the reload could be served from files that are already in memory instead of the
    // shipped ones on disk.
    engine::Resources::ClearCache();
    warnings.clear();
    StageContent::Reload();
    const StageContent& content = StageContent::Get();
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    // The equal size, together with the lookup of each league below, shows that the table holds
    // these ten leagues and no others.
    ASSERT_EQ(content.leagueHazards.size(), std::size(rows));
    const auto builtIn = StageContent::BuiltInLeagueHazards();
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "league " << r.league);
        // Stops the test with a clear failure where at() on the next line would throw for a
        // missing league.
        ASSERT_TRUE(content.leagueHazards.count(r.league));
        const LeagueHazards& row = content.leagueHazards.at(r.league);
        EXPECT_EQ(Names(row.groundUpDown), r.groundUpDown);
        EXPECT_EQ(Names(row.groundLeftRight), r.groundLeftRight);
        EXPECT_EQ(Names(row.platformUpDown), r.platformUpDown);
        EXPECT_EQ(row.ambient, r.wind ? "wind" : "");
        EXPECT_FLOAT_EQ(row.ambientChance, r.wind ? 0.5f : 0.0f);
        for (const auto* choice : {&row.groundUpDown, &row.groundLeftRight, &row.platformUpDown})
            for (const auto& option : *choice) EXPECT_EQ(option.weight, 1) << option.hazard;
        // What a broken file falls back to is what the game ships.
        EXPECT_TRUE(SameRow(row, builtIn.at(r.league)));
    }

    // Every hazard is tuned from the file, fire included.
    for (const char* name : {"fire", "electric_platform", "laser_gun", "wind"})
        EXPECT_FALSE(content.Tuning(name).empty()) << name;
    auto& fireTrap = Built<gameplay::Stage_TrapFire>(gameplay::StagePrefabs::kTrapFire);
    EXPECT_FLOAT_EQ(fireTrap.dmg, 5);
    EXPECT_FLOAT_EQ(fireTrap.fireDurations, 2);
    auto& gun = Built<gameplay::Stage_TrapLaserGun>(gameplay::StagePrefabs::kLaserGun);
    EXPECT_FLOAT_EQ(gun.baseDmg, 10);
    // The speed belongs to the bolt's component, which the gun points to, so this also shows that
    // tuning of laser_gun reaches past the gun itself.
    EXPECT_FLOAT_EQ(gun._laser->speed, 16);
    auto& wind = Built<gameplay::Stage_EnvWind>(gameplay::StagePrefabs::kEnvWind);
    EXPECT_FLOAT_EQ(wind.maxWindDelay, 8);
}

// Each hazard gets only some of its values from the file. Those must show up on the built
// component, and the ones left out must keep what the component had before.
TEST_F(HazardContentTest, TuningValuesFromTheFileReachTheBuiltHazards) {
    ReadWith(R"({"hazards": {
        "fire": {"dmg": 7, "warningTimes": 0.5},
        "laser_gun": {"minShootDelay": 1, "laserSpeed": 30},
        "wind": {"minWindStr": 1, "windScrolingSpd": 2}},
      "leagues": []})");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    auto& fireTrap = Built<gameplay::Stage_TrapFire>(gameplay::StagePrefabs::kTrapFire);
    EXPECT_FLOAT_EQ(fireTrap.dmg, 7);
    EXPECT_FLOAT_EQ(fireTrap.warningTimes, 0.5f);
    EXPECT_FLOAT_EQ(fireTrap.impact, 2);  // not in the file: the component's own value
    auto& gun = Built<gameplay::Stage_TrapLaserGun>(gameplay::StagePrefabs::kLaserGun);
    EXPECT_FLOAT_EQ(gun.minShootDelay, 1);
    // Only minShootDelay is in the file, so the upper bound stays at 4 while the lower one moves
    // to 1.
    EXPECT_FLOAT_EQ(gun.maxShootDelay, 4);
    EXPECT_FLOAT_EQ(gun._laser->speed, 30);
    auto& wind = Built<gameplay::Stage_EnvWind>(gameplay::StagePrefabs::kEnvWind);
    EXPECT_FLOAT_EQ(wind.minWindStr, 1);
    EXPECT_FLOAT_EQ(wind.windScrolingSpd, 2);
    // An empty table is a table: no league has hazards.
    EXPECT_TRUE(StageContent::Get().leagueHazards.empty());
}

// Every case reads one bad file and then checks three things: the expected warnings, what is left
// of the content, and that arenas can still be built from it.
TEST_F(HazardContentTest, BadContentIsReportedAndFallsBackToTheBuiltInValues) {
    const auto builtIn = StageContent::BuiltInLeagueHazards();
    struct Case {
        const char* what;
        const char* json;  // null: no file
        // Each fragment must turn up in some warning. Warnings beyond these do not fail the case.
        std::vector<const char*> warnings;
        std::function<void(const StageContent&)> check;
    };
    // The full fallback: no tuning at all, so components keep their own values, and a league table
    // equal to the built-in one. The size is asserted first; a return from that assertion leaves
    // only this lambda, not the test.
    const auto wholeBuiltIn = [&](const StageContent& c) {
        EXPECT_TRUE(c.hazardTuning.empty());
        ASSERT_EQ(c.leagueHazards.size(), builtIn.size());
        for (const auto& [league, row] : builtIn) EXPECT_TRUE(SameRow(c.leagueHazards.at(league), row)) << league;
    };
    // The case without a file has to stay first. All cases share one folder, and a hazards file
    // written by an earlier case would still lie there and be read.
    const Case cases[] = {
        {"no file", nullptr, {"Stages/stage_hazards is missing or not JSON"}, wholeBuiltIn},
        {"not JSON", "{\"hazards\": {", {"Stages/stage_hazards"}, wholeBuiltIn},
        {"not an object", "[1, 2]", {"is not an object"}, wholeBuiltIn},
        {"no sections", "{}", {"tunes no hazards", "has no league table"}, wholeBuiltIn},
        {"sections of the wrong kind",
         R"({"hazards": [], "leagues": {"league": 2}})",
         {"hazards is an array, not an object", "leagues is an object, not a list"},
         wholeBuiltIn},
        {"values of the wrong type or out of range",
         R"({"hazards": {
              "fire": {"dmg": "five", "impact": 3, "fireDurations": 0, "warningTimes": -1, "flames": 2},
              "laser_gun": {"laserSpeed": 5000, "baseDmg": null},
              "wind": {"minWindStr": 8, "maxWindStr": 4},
              "lava": {"dmg": 1}, "electric_platform": 5},
            "leagues": []})",
         {"fire.dmg is a string, not a number", "fire.fireDurations = 0 is outside", "fire.warningTimes = -1 is outside",
          "hazard fire has no value \"flames\"", "laser_gun.laserSpeed = 5000 is outside",
          "laser_gun.baseDmg is null", "wind.minWindStr is above maxWindStr; the two are swapped",
          "there is no hazard \"lava\"; its values are ignored", "hazard electric_platform is a whole number"},
         [](const StageContent& c) {
             // A bad value costs only itself. The impact of 3 next to it is kept, while the
             // rejected ones have no entry, which leaves the component's own values in force.
             const auto& fire = c.Tuning("fire");
             EXPECT_EQ(fire.Find("impact"), 3.0f);
             EXPECT_FALSE(fire.Find("dmg"));
             EXPECT_FALSE(fire.Find("fireDurations"));
             EXPECT_FALSE(fire.Find("warningTimes"));
             // Both laser_gun values were rejected, 5000 for its range and null for its type, so
             // nothing remains to apply.
             EXPECT_TRUE(c.Tuning("laser_gun").empty());
             // The file gives a minimum of 8 and a maximum of 4; swapped, they read as 4 and 8.
             EXPECT_EQ(c.Tuning("wind").Find("minWindStr"), 4.0f);
             EXPECT_EQ(c.Tuning("wind").Find("maxWindStr"), 8.0f);
             EXPECT_TRUE(c.Tuning("electric_platform").empty());
             EXPECT_TRUE(c.Tuning("lava").empty());
         }},
        {"rows that are wrong keep the league's built-in row",
         R"({"hazards": {}, "leagues": [
              {"league": 2, "ground": [], "platform": ["fire"]},
              {"league": 2, "ground": ["laser_gun"]},
              {"league": 0, "ground": ["fire"]},
              "league 4",
              {"league": 3, "ground": ["electric_platform"]},
              {"league": 5, "platform": ["wind"]},
              {"league": 6, "ambient": {"hazard": "fire", "chance": 0.5}},
              {"league": 7, "ambient": {"hazard": "wind", "chance": 2}},
              {"league": 8, "platform": [{"hazard": "fire", "weight": 0}]},
              {"league": 9, "ground": {"upDown": ["lava"]}},
              {"league": 10, "ground": {"sides": ["fire"]}, "traps": 1},
              {"league": 42, "ground": 3}]})",
         {"league 2 has a second row; the first one holds", "league row 3 has no league", "league row 4 has no league",
          "league 3: electric_platform wraps platforms", "league 5: wind belongs to the whole arena",
          "league 6: fire stands on a place", "league 7: the ambient chance", "league 8: the weight of fire",
          "league 9: there is no hazard \"lava\"", "league 10: ground has a face \"sides\"", "unknown member \"traps\"",
          "league 42: ground is a whole number, not a list or an object; the league has no hazards"},
         [&](const StageContent& c) {
             // Leagues 1 and 4 have no valid row: no hazards. League 2 is the file's first row.
             EXPECT_FALSE(c.leagueHazards.count(1));
             EXPECT_FALSE(c.leagueHazards.count(4));
             // League 42 has a row, but a broken one, and the built-in table has nothing for that
             // league to fall back to.
             EXPECT_FALSE(c.leagueHazards.count(42));
             ASSERT_TRUE(c.leagueHazards.count(2));
             // The empty list in the first row is a valid way to say that the ground has no
             // hazards. The laser_gun of the second row must not be merged into it.
             EXPECT_TRUE(c.leagueHazards.at(2).groundUpDown.empty());
             EXPECT_EQ(Names(c.leagueHazards.at(2).platformUpDown), std::vector<std::string>{"fire"});
             // These leagues have one faulty row each, and the whole row is replaced, not only the
             // wrong part of it.
             for (int league = 3; league <= 10; ++league) {
                 if (league == 4) continue;
                 ASSERT_TRUE(c.leagueHazards.count(league)) << league;
                 EXPECT_TRUE(SameRow(c.leagueHazards.at(league), builtIn.at(league))) << league;
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StageContent& content = ReadWith(c.json);
        for (const char* w : c.warnings) EXPECT_TRUE(Warned(w)) << "no warning with: " << w;
        c.check(content);
        // Whatever the file said, arenas of every league still build.
        for (int league : {1, 3, 9}) {
            // Clears the previous arena's objects. In the shipped table league 1 has no hazards,
            // league 3 has them only on platforms and league 9 mixes several kinds, so the three
            // builds take different paths.
            engine::SceneManager::Reset();
            League(league);
            EXPECT_GE(Stage()._startPoints.size(), 4u);
        }
    }
}

// Registers a hazard, places it through a league row and looks for it in built arenas, then takes
// it away again to see that the name alone is not enough.
TEST_F(HazardContentTest, AHazardRegisteredByNameIsPlacedFromItsRow) {
    // Must happen before ReadWith(): a row that names an unknown hazard is rejected while the
    // content is read. The height of 3 in the file lies inside the 0 to 10 given here.
    gameplay::HazardRegistry::Register({"spikes", "Prefabs/TestSpikes", gameplay::HazardMount::Face,
                                        {{"height", 0, 10}}, {},
                                        [](GameObject& root, const gameplay::HazardTuning& tuning) {
                                            // The field goes in by reference, so the value from
                                            // the file lands directly in the component that was
                                            // just added.
                                            tuning.Apply("height", root.AddComponent<TestSpikes>().height);
                                        }});
    ReadWith(R"({"hazards": {"spikes": {"height": 3}},
                 "leagues": [{"league": 2, "ground": {"upDown": ["spikes"]}, "platform": ["spikes", "fire"]}]})");
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    // Placement is random and a single arena may lack any of the three, so the counts run over all
    // seeds and only the totals must be above zero.
    int onGround = 0, onPlatforms = 0, fires = 0;
    for (int seed = 0; seed < 30; ++seed) {
        engine::SceneManager::Reset();
        engine::PhysicsWorld::Instance().Reset();
        // Fixed seeds, 500 to 529, give the same thirty arenas on each run.
        engine::Random::InitState(500 + static_cast<std::uint64_t>(seed));
        League(2);
        gameplay::GameStage& stage = Stage(1);
        for (auto* spikes : stage._generate->GetComponentsInChildren<TestSpikes>(true)) {
            EXPECT_FLOAT_EQ(spikes->height, 3);
            // A hazard hangs directly under the piece it was placed on, so the parent's tag tells
            // ground from platform.
            const GameObject& piece = spikes->transform().parent()->gameObject();
            if (piece.CompareTag("Ground")) {
                ++onGround;
                EXPECT_GT(spikes->transform().up().y, 0.99f);  // only the top: the row has no sides
            } else {
                ++onPlatforms;
            }
        }
        for (auto* fire : stage._generate->GetComponentsInChildren<gameplay::Stage_TrapFire>(true))
            EXPECT_FALSE(fire->transform().parent()->gameObject().CompareTag("Ground"));
        fires += static_cast<int>(stage._generate->GetComponentsInChildren<gameplay::Stage_TrapFire>(true).size());
    }
    EXPECT_GT(onGround, 0);
    EXPECT_GT(onPlatforms, 0);
    EXPECT_GT(fires, 0);

    // A row naming a hazard nobody registered is the league's built-in row.
    gameplay::HazardRegistry::Reset();
    const StageContent& content = ReadWith(R"({"leagues": [{"league": 2, "ground": ["spikes"]}]})");
    EXPECT_TRUE(Warned("league 2: there is no hazard \"spikes\""));
    EXPECT_TRUE(SameRow(content.leagueHazards.at(2), StageContent::BuiltInLeagueHazards().at(2)));
}

}  // namespace
}  // namespace stage_test
