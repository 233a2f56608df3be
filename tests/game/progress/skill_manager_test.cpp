/*
 * Drives the static SkillManager through loading, drawing, granting and saving, with its
 * skill_data.json placed in the fixture's own directory. Because the manager's state is static, a
 * test that wants to see what a new start would read calls ResetState and then Load. The file
 * tests build a variant of the built-in JSON, write it, load it, and then compare up to three
 * places: the collection in memory, the file as it stands afterwards, and the copies set aside.
 * The draw tests set the draw level directly and judge random results over many draws, by exact
 * counts where the level allows no variation and by tolerances or bounds elsewhere.
 */
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "progress_fixture.hpp"

namespace progress_test {
using gameplay::SkillInfo;
using gameplay::SkillManager;
using gameplay::SkillPort;
using json = nlohmann::json;

class SkillManagerTest : public ProgressTest {
protected:
    // Load and Save have to use this same name inside dir, or the tests would write one file and
    // check another.
    std::filesystem::path file() const { return dir / "skill_data.json"; }
    // The stream is a temporary, so it is flushed and closed when the statement ends and a
    // following Load sees the whole text. Binary mode keeps newlines as given, which matters where
    // a test compares the file byte for byte.
    void WriteFile(const std::string& text) {
        std::ofstream(file(), std::ios::binary) << text;
    }
    // Parsing throws on malformed text, so a half-written save fails the test here instead of
    // yielding an empty value.
    json ReadFile() const {
        std::ifstream in(file());
        std::stringstream ss;
        ss << in.rdbuf();
        return json::parse(ss.str());
    }
    // Returns a copy, so a test may damage the result freely. It reads through the current
    // resource roots, so after SetRoots it gives the other assets' collection.
    json BuiltIn() const { return *engine::Resources::LoadJson(SkillManager::kBuiltInPath); }
    // The pointer is used unchecked, so the id must be in the loaded collection; 1001 to 1024 are.
    int Count(int id) const { return SkillManager::GetSkillInfo(id)->count; }
    // Matches the name's start only, because the rest of it after "corrupt-" is chosen by the
    // loader. The live skill_data.json does not match, so an empty result means nothing was set
    // aside.
    std::vector<std::filesystem::path> Aside() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().find("skill_data.json.corrupt-") == 0) out.push_back(e.path());
        return out;
    }
    // Every skill the draws return, by rarity, over n draws.
    std::map<int, int> Rarities(const std::vector<SkillInfo*>& drawn) {
        // Missing rarities are absent from the map, but reading m[3] on the returned copy creates
        // a zero, so callers can add m[2] + m[3] without a check.
        std::map<int, int> m;
        for (auto* s : drawn) ++m[s->rarity];
        return m;
    }
};

TEST_F(SkillManagerTest, BuiltInCollectionIsCoherent) {
    SkillManager::Load();
    ASSERT_EQ(SkillManager::totalSkills(), 24);
    std::set<int> rarities;
    std::set<std::string> names;
    for (int i = 0; i < 24; ++i) {
        const SkillInfo& s = SkillManager::skillList()[static_cast<std::size_t>(i)];
        // Position i holds id 1001 + i. Other tests lean on this when they edit by index:
        // skills[3] is 1004 and skills[23] is 1024.
        EXPECT_EQ(s.id, 1001 + i);
        EXPECT_GE(s.rarity, 1);
        EXPECT_LE(s.rarity, 3);
        EXPECT_FALSE(s.desc.empty()) << s.id;
        // The second member of insert's result is false when the name was already there, which is
        // how a duplicate shows up.
        EXPECT_TRUE(names.insert(s.name).second) << "two skills named " << s.name;
        rarities.insert(s.rarity);
        // The default slots hold 1001 and 1002, so a new player owns exactly those.
        EXPECT_EQ(s.count, s.id == 1001 || s.id == 1002 ? 1 : 0) << s.id;
    }
    EXPECT_EQ(rarities, (std::set<int>{1, 2, 3}));
    for (int id : {1006, 1007, 1008, 1009, 1010}) EXPECT_NE(SkillManager::GetSkillInfo(id), nullptr);
    EXPECT_EQ(SkillManager::gachaLv(), 1);
    EXPECT_EQ(SkillManager::gachaCount(), 0);
    // Nothing is written until something changes.
    EXPECT_FALSE(std::filesystem::exists(file()));
}

// The built-in collection is read once and kept; every load must still give it as the assets now
// have it, untouched by what was done to the last loaded copy.
TEST_F(SkillManagerTest, EachLoadStartsFromTheBuiltInCollectionAsTheAssetsHaveIt) {
    SkillManager::Load();
    // Both edits go to the live list. If the kept built-in copy shared storage with it, the next
    // Load would give 50 copies of 1001 instead of 1.
    SkillManager::skillList()[0].count = 50;  // a battle's loadout raises counts in memory only
    SkillManager::skillList()[3].name = "Changed";
    SkillManager::ResetState();
    SkillManager::Load();
    EXPECT_EQ(Count(1001), 1);
    EXPECT_EQ(SkillManager::skillList()[3].name, BuiltIn()["skills"][3]["name"].get<std::string>());

    // Other assets with another built-in collection: that one is used, for the load and the merge.
    json other = BuiltIn();
    // Index 4 is id 1005 and index 5 is id 1006. One gets a new count and the other a new name, so
    // both kinds of field are seen to come from the new assets.
    other["skills"][4]["count"] = 9;
    other["skills"][5]["name"] = "Renamed";
    const std::filesystem::path assets = dir / "other_assets";
    std::filesystem::create_directories(assets / "Data");
    std::ofstream(assets / "Data" / "skill_data.json") << other.dump();
    // From here LoadJson finds the other collection. ResetState comes next so that the following
    // Load starts without the state from the first assets.
    engine::Resources::SetRoots({assets});
    SkillManager::ResetState();
    SkillManager::Load();
    EXPECT_EQ(Count(1005), 9);
    EXPECT_EQ(SkillManager::skillList()[5].name, "Renamed");
    EXPECT_EQ(Count(1001), 1);
    // The real roots must be back before the last checks, since BuiltIn() reads through them too
    // and would otherwise compare the changed assets with themselves.
    engine::Resources::SetRoots({SB_ASSETS_DIR});
    SkillManager::ResetState();
    SkillManager::Load();
    EXPECT_EQ(Count(1005), BuiltIn()["skills"][4]["count"].get<int>());
    EXPECT_NE(SkillManager::skillList()[5].name, "Renamed");
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(SkillManagerTest, LevelsFromCopies) {
    // Ten copies make a level, starting from 1 and ending at 10: 9 copies give 1, 10 give 2, 89
    // give 9, 90 give 10, and 250 stay at 10.
    for (auto [count, lv] : std::vector<std::pair<int, int>>{{0, 1}, {9, 1}, {10, 2}, {89, 9}, {90, 10}, {250, 10}})
        EXPECT_EQ(SkillInfo::CalculateLevel(count), lv) << count;
    SkillInfo s;
    // Maxed means level 10 is reached, so the edge lies at 1 + 90 / 10 = 10. One copy fewer is
    // still level 9.
    s.count = 90;
    EXPECT_TRUE(s.isMaxed());
    s.count = 89;
    EXPECT_FALSE(s.isMaxed());
}

TEST_F(SkillManagerTest, DrawChancesPerDrawLevel) {
    SkillManager::Load();
    // Thresholds per level: rarity 3 below g - 2, rarity 2 below 5g - 5.
    const int table[10][2] = {{0, 0}, {0, 5}, {1, 10}, {2, 15}, {3, 20}, {4, 25}, {5, 30}, {6, 35}, {7, 40}, {8, 45}};
    for (int g = 1; g <= 10; ++g) {
        // Setting the level directly avoids the hundreds of ten-draws it takes to climb there, and
        // leaves the draw itself as the only thing measured.
        SkillManager::skillData->gacha_lv = g;
        const int n = 20000;
        std::map<int, int> m;
        for (int i = 0; i < n; ++i) ++m[SkillManager::GachaSkill()->rarity];
        double p3 = 100.0 * m[3] / n, p2 = 100.0 * m[2] / n;
        double want3 = std::max(0, table[g - 1][0]);
        double want2 = table[g - 1][1] - want3;
        SCOPED_TRACE(g);
        // The margins are about three standard deviations for 20000 draws. At 8% one deviation is
        // roughly 0.19 points, and at 37% roughly 0.34, so 0.6 and 1.2 rarely fail by chance. A
        // smaller n would need wider margins.
        EXPECT_NEAR(p3, want3, 0.6);
        EXPECT_NEAR(p2, want2, 1.2);
        if (g == 1) {
            EXPECT_EQ(m[2] + m[3], 0);
        }
    }
}

TEST_F(SkillManagerTest, TenDrawGuarantee) {
    SkillManager::Load();
    // Level 1 leaves no room for chance: one entry is guaranteed and the other nine draw at 0% for
    // rarities 2 and 3. That is why the split of 1 and 9 is asserted exactly here, but only as a
    // lower bound at higher levels.
    for (int i = 0; i < 200; ++i) {
        auto drawn = SkillManager::Gacha10Skills();
        ASSERT_EQ(drawn.size(), 10u);
        auto m = Rarities(drawn);
        ASSERT_EQ(m[2] + m[3], 1);
        ASSERT_EQ(m[1], 9);
    }
    // k = ceil(g / 2) guaranteed entries of rarity 2 or 3.
    for (auto [g, k] : std::vector<std::pair<int, int>>{{2, 1}, {3, 2}, {6, 3}, {9, 5}, {10, 5}}) {
        SkillManager::skillData->gacha_lv = g;
        int rare3 = 0, guaranteed = 0;
        for (int i = 0; i < 300; ++i) {
            auto m = Rarities(SkillManager::Gacha10Skills());
            // The bound is checked on each ten-draw, because a total over 300 could hide a short
            // one behind a lucky one. Ordinary entries may add to it, so it is not an equality.
            ASSERT_GE(m[2] + m[3], k) << g;
            guaranteed += m[2] + m[3];
            rare3 += m[3];
        }
        // At level 2 an ordinary draw has 0% for rarity 3, so any seen there must come from the
        // guaranteed entry. This shows that the guarantee can give rarity 3 and not just rarity 2.
        EXPECT_GT(rare3, 0) << g;
        EXPECT_GE(guaranteed, 300 * k) << g;
    }
}

TEST_F(SkillManagerTest, TenDrawShufflesTheGuaranteedEntries) {
    SkillManager::Load();
    // At level 1 each ten-draw has a single rare entry, so each round adds at most one position.
    // Without shuffling the set would stay at one element; with it, 300 rounds should reach far
    // more than the six required.
    std::set<int> positions;
    for (int i = 0; i < 300; ++i) {
        auto drawn = SkillManager::Gacha10Skills();
        for (int p = 0; p < 10; ++p)
            if (drawn[static_cast<std::size_t>(p)]->rarity > 1) positions.insert(p);
    }
    EXPECT_GT(positions.size(), 5u);
}

TEST_F(SkillManagerTest, DrawLevelRisesAfterEnoughTenDraws) {
    SkillManager::Load();
    // Level 4 needs 32 ten-draws. With 31 counted, one more call reaches the threshold, raises the
    // level and restarts the count at zero instead of carrying it on.
    SkillManager::skillData->gacha_lv = 4;
    SkillManager::skillData->gacha_count = 31;
    SkillManager::UpdateGachaLevel();
    EXPECT_EQ(SkillManager::gachaLv(), 5);
    EXPECT_EQ(SkillManager::gachaCount(), 0);

    SkillManager::skillData->gacha_lv = 1;
    SkillManager::skillData->gacha_count = 0;
    // Collects how many calls each step from level 1 to 10 took. Each call stands for one
    // ten-draw.
    std::vector<int> needed;
    int draws = 0;
    while (SkillManager::gachaLv() < 10) {
        int lv = SkillManager::gachaLv();
        SkillManager::UpdateGachaLevel();
        ++draws;
        // exchange stores the number of calls and zeroes the counter in one step, so the next
        // level starts its own tally.
        if (SkillManager::gachaLv() != lv) needed.push_back(std::exchange(draws, 0));
    }
    // The values follow lv * (lv + 4) for the level being left: 1 * 5 = 5, 4 * 8 = 32, 9 * 13 =
    // 117. The sequence also depends on the count restarting at each rise, since a running total
    // would make later steps shorter.
    EXPECT_EQ(needed, (std::vector<int>{5, 12, 21, 32, 45, 60, 77, 96, 117}));
    // Level 10 has no next threshold, so the count is no longer reset and simply grows with each
    // call.
    for (int i = 0; i < 200; ++i) SkillManager::UpdateGachaLevel();
    EXPECT_EQ(SkillManager::gachaLv(), 10);
    EXPECT_EQ(SkillManager::gachaCount(), 200);
}

TEST_F(SkillManagerTest, GrantsAreListedOncePerSkill) {
    SkillManager::Load();
    // Eight copies put 1003 two short of level 2, so neither grant crosses the edge alone but
    // together they do: 8 + 1 + 2 = 11.
    SkillManager::GetSkillInfo(1003)->count = 8;
    // The list collects grants until it is cleared, so it is emptied before the grants whose size
    // and order are checked.
    SkillManager::ClearLastGotSkillList();
    SkillManager::GotSkill(1003, 1);
    SkillManager::GotSkill(1004, 1);
    SkillManager::GotSkill(1003, 2);
    SkillManager::GotSkill(9999, 5);  // not in the collection: nothing
    ASSERT_EQ(SkillManager::last_GotSkill_list.size(), 2u);
    // The second grant of 1003 goes into the entry of the first, which keeps the count before the
    // first grant and takes the count after the last. The level is compared over the whole span,
    // so lvUp is true. Entries stand in order of first grant, hence 1003 at index 0.
    const auto& r = SkillManager::last_GotSkill_list[0];
    EXPECT_EQ(r.id(), 1003);
    EXPECT_EQ(r.count_before, 8);
    EXPECT_EQ(r.count, 11);
    EXPECT_EQ(r.lv_before, 1);
    EXPECT_EQ(r.lv(), 2);
    EXPECT_TRUE(r.isLvUp());
    EXPECT_FALSE(r.isNew());
    // 1004 went from 0 to 1 copy. New means that none were owned before, which is why 1003 with
    // its 8 is not new.
    EXPECT_TRUE(SkillManager::last_GotSkill_list[1].isNew());
    EXPECT_EQ(Count(1003), 11);
    SkillManager::LogGotSkillInfo();
    // The line has before and after values joined by a slash, and booleans written as True and
    // False, so C++'s own 1 and 0 would not match.
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "id 1003 lv 1/2 count 8/11 new False lvUp True"));
    // A grant saves nothing by itself.
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(SkillManagerTest, SaveWritesTheFileFormatInOrder) {
    SkillManager::Load();
    SkillManager::GotSkill(1005, 3);
    SkillManager::Save();
    std::ifstream in(file());
    // The stream iterators take each character as it is, including whitespace, so the check that
    // the file is one line without a newline is meaningful.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // rfind with position 0 can match only at the very start, so this is a prefix test. It fixes
    // the order of the top-level keys, which a parsed json object would not reveal.
    EXPECT_EQ(text.rfind("{\"gacha_lv\":1,\"gacha_count\":0,\"skills\":[{\"id\":1001,\"name\":", 0), 0u);
    auto p = text.find("{\"id\":1005,");
    ASSERT_NE(p, std::string::npos);
    // Cuts the entry at its first closing brace. That works because an entry has no nested object
    // and this skill's text must hold no brace.
    auto e = text.find('}', p);
    std::string entry = text.substr(p, e - p);
    EXPECT_LT(entry.find("\"name\""), entry.find("\"desc\""));
    EXPECT_LT(entry.find("\"desc\""), entry.find("\"rarity\""));
    EXPECT_NE(entry.find("\"count\":3"), std::string::npos);

    // Memory is dropped first, so the 3 read back can only come from the file.
    SkillManager::ResetState();
    SkillManager::Load();
    EXPECT_EQ(Count(1005), 3);
}

TEST_F(SkillManagerTest, MergeFollowsTheBuiltInCollection) {
    json b = BuiltIn();
    // An older file: one skill fewer, an outdated name, and progress of its own.
    json older = b;
    // Drops the last entry, 1024, so the merge has something to add.
    older["skills"].erase(older["skills"].size() - 1);
    older["skills"][2]["name"] = "Old Name";
    // Name and count are changed on the same entry, 1003, to show the split: the name comes from
    // the built-in collection while the count of 17 stays the player's.
    older["skills"][2]["count"] = 17;
    older["gacha_lv"] = 3;
    WriteFile(older.dump());
    SkillManager::Load();
    EXPECT_EQ(SkillManager::totalSkills(), 24);
    EXPECT_EQ(SkillManager::skillList()[2].name, b["skills"][2]["name"].get<std::string>());
    EXPECT_EQ(Count(1003), 17);
    EXPECT_EQ(SkillManager::gachaLv(), 3);
    // A skill the file lacks arrives with its built-in count, not with whatever a neighbouring
    // entry had.
    EXPECT_EQ(Count(1024), b["skills"][23]["count"].get<int>());
    EXPECT_TRUE(Logged(engine::LogLevel::Info, " skill data had updated"));
    // The completed list has been written back by Load itself, as the test calls no Save. A
    // shorter but readable file counts as old, not damaged, so no copy is set aside.
    EXPECT_EQ(ReadFile()["skills"].size(), 24u);
    EXPECT_TRUE(Aside().empty());
}

TEST_F(SkillManagerTest, ExtraSavedEntriesAreDroppedWithoutSaving) {
    json longer = BuiltIn();
    // A 25th entry with an id that the built-in collection does not have.
    longer["skills"].push_back({{"id", 1025}, {"name", "Gone"}, {"desc", ""}, {"rarity", 1}, {"count", 4}});
    longer["skills"][0]["count"] = 6;
    std::string text = longer.dump();
    WriteFile(text);
    SkillManager::Load();
    EXPECT_EQ(SkillManager::totalSkills(), 24);
    // The surplus entry does not spoil the rest: the saved count of 1001 is still taken.
    EXPECT_EQ(Count(1001), 6);
    EXPECT_FALSE(Logged(engine::LogLevel::Info, "skill data had updated"));
    // The file must be byte for byte what was written, still with 25 entries. A rewrite would have
    // dropped 1025 from disk, along with the player's 4 copies of it.
    std::ifstream in(file());
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), text);
}

TEST_F(SkillManagerTest, FileThatIsNotJsonIsMovedAside) {
    // Cut off in the middle of an entry, so the text cannot be parsed at all. The 4 that stands
    // before the cut is not salvaged: the draw level below is 1.
    WriteFile("{\"gacha_lv\":4,\"skills\":[{\"id\":1001,");
    SkillManager::Load();
    EXPECT_EQ(Aside().size(), 1u);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "is not JSON"));
    EXPECT_EQ(SkillManager::totalSkills(), 24);
    EXPECT_EQ(Count(1001), 1);
    EXPECT_EQ(SkillManager::gachaLv(), 1);
    // A complete new file takes the place of the one moved away, so the next start finds valid
    // JSON.
    EXPECT_EQ(ReadFile()["skills"].size(), 24u);
}

TEST_F(SkillManagerTest, EmptyDeepOrOversizedFilesAreSetAsideForTheBuiltInCollection) {
    // The brackets balance, so this is well-formed JSON and only its depth can make the loader
    // refuse it. It is used once under a top-level key and once inside a skill entry. The last
    // case is well-formed too, and stands out by its size of just over 5 MiB.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    for (const std::string& text : {std::string(), std::string("\n"), "{\"gacha_lv\": " + deep + "}",
                                    "{\"skills\": [{\"id\": 1001, \"count\": " + deep + "}]}",
                                    "[\"" + std::string(5u << 20, 'x') + "\"]"}) {
        // Clears the copies from the case before, so that a count of 1 below belongs to this case.
        for (const auto& a : Aside()) std::filesystem::remove(a);
        WriteFile(text);
        SkillManager::Load();
        // Only the first 30 characters are printed, since a failure would otherwise dump hundreds
        // of thousands of brackets.
        EXPECT_EQ(Aside().size(), 1u) << text.substr(0, 30);
        EXPECT_EQ(SkillManager::totalSkills(), 24) << text.substr(0, 30);
        EXPECT_EQ(Count(1001), 1);
        EXPECT_EQ(ReadFile()["skills"].size(), 24u);
    }
}

TEST_F(SkillManagerTest, AShortenedListWithLaterIdsNeverEndsWithTwinSkills) {
    // Found by fuzzing: the merge appended 1021 to 1024 again and 1004 to 1007 went missing.
    json j = BuiltIn();
    json shortened = j;
    shortened["skills"] = json::array();
    // Seven entries, where positions 3 to 6 hold 1021 to 1024. Filling up by length alone would
    // append built-in positions 7 to 23, that is 1008 to 1024. The total would then be a
    // correct-looking 7 + 17 = 24 with four ids doubled, so entries have to be matched by id.
    for (int i : {0, 1, 2, 20, 21, 22, 23}) shortened["skills"].push_back(j["skills"][static_cast<std::size_t>(i)]);
    // Position 3 is 1021 here but 1004 in the built-in list. The 9 must follow the id and not the
    // position.
    shortened["skills"][3]["count"] = 9;
    WriteFile(shortened.dump());
    SkillManager::Load();
    EXPECT_EQ(Aside().size(), 1u);
    // The set drops duplicates, so 24 distinct ids is the real check; the list size alone would
    // not notice twins.
    std::set<int> ids;
    for (const auto& s : SkillManager::skillList()) ids.insert(s.id);
    EXPECT_EQ(ids.size(), 24u);
    EXPECT_EQ(Count(1021), 9);
    // Loading what the repair wrote must change nothing: same JSON, and still just the one file
    // set aside. Otherwise each start would repair the file again.
    const std::string first = SkillManager::ToJson(*SkillManager::skillData);
    SkillManager::Load();
    EXPECT_EQ(SkillManager::ToJson(*SkillManager::skillData), first);
    EXPECT_EQ(Aside().size(), 1u);
}

TEST_F(SkillManagerTest, AnOutOfRangeNumberIsNamedNotQuoted) {
    json j = BuiltIn();
    std::string text = j.dump();
    // The edit is made in the text because a double ends near 1.8e308 and a json number could not
    // hold 1e400. The 12 is the length of the matched piece, key, quotes, colon and digit, so the
    // comma after it stays.
    text.replace(text.find("\"gacha_lv\":1"), 12, "\"gacha_lv\":1e400");
    WriteFile(text);
    SkillManager::Load();
    EXPECT_EQ(SkillManager::totalSkills(), 24);
    // The warning names the field and the kind of value found; the next check makes sure that the
    // number as written in the file does not reach the log.
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"gacha_lv\" is null, not an int"));
    EXPECT_FALSE(Logged(engine::LogLevel::Warning, "1e400"));
}

TEST_F(SkillManagerTest, WrongTypesAndUnknownIdsKeepWhatCanBeRead) {
    // One kind of damage and what should survive it. Undamaged, the file has 9, 7 and 12 copies of
    // 1001, 1003 and 1004 and draw level 3, so a different expected value marks exactly what was
    // lost.
    struct Case {
        const char* what;
        std::function<void(json&)> damage;
        int expect1001, expect1003, expect1004, expectLv;
    };
    // A bad field costs only itself: 10^12 does not fit an int, so 1004 falls back to 0 while the
    // others stay. The repeated id carries the built-in count of 1006, and the 7 of the real 1003
    // must win over it. When skills is an object instead of a list, every count returns to the
    // built-in one but draw level 3 is still read.
    const std::vector<Case> cases = {
        // An unreadable count starts as on a fresh install (1001 is owned from the start).
        {"count is text", [](json& j) { j["skills"][0]["count"] = "12"; }, 1, 7, 12, 3},
        {"count too big", [](json& j) { j["skills"][3]["count"] = 1000000000000LL; }, 9, 7, 0, 3},
        {"gacha_lv is text", [](json& j) { j["gacha_lv"] = "three"; }, 9, 7, 12, 1},
        {"unknown id", [](json& j) { j["skills"][5]["id"] = 4242; }, 9, 7, 12, 3},
        {"id repeated", [](json& j) { j["skills"][5]["id"] = 1003; }, 9, 7, 12, 3},
        {"entry not an object", [](json& j) { j["skills"][4] = 5; }, 9, 7, 12, 3},
        {"skills not a list", [](json& j) { j["skills"] = {{"id", 1003}}; }, 1, 0, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty directory, a clean log and no loaded state, or a set-aside file
        // or warning from the case before would satisfy the checks.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        log.Clear();
        SkillManager::ResetState();
        json j = BuiltIn();
        j["gacha_lv"] = 3;
        j["skills"][0]["count"] = 9;
        j["skills"][2]["count"] = 7;
        j["skills"][3]["count"] = 12;
        c.damage(j);
        WriteFile(j.dump());
        SkillManager::Load();
        EXPECT_EQ(Aside().size(), 1u);
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, "was damaged"));
        ASSERT_EQ(SkillManager::totalSkills(), 24);
        // Order is restored as well as content: a damaged entry in the middle is filled in at its
        // own place, not appended at the end.
        for (int i = 0; i < 24; ++i) EXPECT_EQ(SkillManager::skillList()[static_cast<std::size_t>(i)].id, 1001 + i);
        EXPECT_EQ(Count(1003), c.expect1003);
        EXPECT_EQ(Count(1004), c.expect1004);
        EXPECT_EQ(Count(1001), c.expect1001);
        EXPECT_EQ(SkillManager::gachaLv(), c.expectLv);
        // The repaired collection is written back and reads clean next time.
        json saved = ReadFile();
        EXPECT_EQ(saved["skills"].size(), 24u);
        // The log is emptied before the second load so that the absence of "damaged" speaks for
        // that load alone.
        log.Clear();
        SkillManager::ResetState();
        SkillManager::Load();
        EXPECT_FALSE(Logged(engine::LogLevel::Warning, "damaged"));
        EXPECT_EQ(Count(1003), c.expect1003);
    }
}

TEST_F(SkillManagerTest, OutOfRangeValuesAreClampedAndSaved) {
    json j = BuiltIn();
    // These are integers of the right type that lie outside their range. Each goes to its nearest
    // limit: 99 to 10, and -5 and -3 to 0.
    j["gacha_lv"] = 99;
    j["gacha_count"] = -5;
    j["skills"][6]["count"] = -3;
    WriteFile(j.dump());
    SkillManager::Load();
    EXPECT_EQ(SkillManager::gachaLv(), 10);
    EXPECT_EQ(SkillManager::gachaCount(), 0);
    EXPECT_EQ(Count(1007), 0);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"gacha_lv\" = 99"));
    // The corrected level is on disk without a call to Save. Clamping is not treated as damage, so
    // the file is rewritten in place with no copy kept.
    EXPECT_EQ(ReadFile()["gacha_lv"], 10);
    EXPECT_TRUE(Aside().empty());
}

TEST_F(SkillManagerTest, ResetDataDeletesOnlyTheFile) {
    SkillManager::Load();
    SkillManager::GotSkill(1010, 2);
    SkillManager::Save();
    ASSERT_TRUE(std::filesystem::exists(file()));
    SkillManager::ResetData();
    // The file is gone but the loaded collection still has its 2 copies. A caller that wants the
    // memory cleared too has to do so separately.
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(Count(1010), 2);
}

TEST_F(SkillManagerTest, LevelScaling) {
    EXPECT_FLOAT_EQ(SkillManager::DamageByLevel(1, 20), 20);
    // The expected values fit base * (1 + lv * (lv - 1) / 22). Level 5 gives 1 + 20 / 22 =
    // 1.909091, level 10 gives 1 + 90 / 22 = 5.090909, and level 1 leaves the base as it is.
    EXPECT_NEAR(SkillManager::DamageByLevel(5, 1), 1.909091f, 1e-5);
    EXPECT_NEAR(SkillManager::DamageByLevel(10, 1), 5.090909f, 1e-5);
    EXPECT_FLOAT_EQ(SkillManager::ImpactByLevel(5, 2), 2 * SkillManager::DamageByLevel(5, 1));
    // The cooldown is base / lv^e + 0.1. With a third argument of 1, e is 0.5: 2 / sqrt(9) + 0.1
    // here, and 10 / sqrt(4) + 0.1 = 5.1 below. With 3, e is 0.7, so the cooldown falls faster. At
    // level 1 the exponent has no effect.
    EXPECT_NEAR(SkillManager::CooldownByLevel(9, 2, 1), 2.0f / 3 + 0.1f, 1e-5);
    EXPECT_NEAR(SkillManager::CooldownByLevel(1, 10, 3), 10.1f, 1e-5);
    EXPECT_NEAR(SkillManager::CooldownByLevel(4, 10, 1), 5.1f, 1e-5);
    EXPECT_NEAR(SkillManager::CooldownByLevel(4, 10, 3), 10 / std::pow(4.0f, 0.7f) + 0.1f, 1e-5);
}

TEST_F(SkillManagerTest, AISkillRarityAndLevelByLeague) {
    SkillManager::Load();
    struct Row {
        int league, maxRarity, minLv, maxLv;
    };
    // Up to league 4 the listed levels run from 1 to the league number; from 5 on they run from 5
    // to 10. The rarity cap rises at other places: 2 by league 4 and 3 by league 6.
    for (const Row& r : {Row{1, 1, 1, 1}, Row{2, 1, 1, 2}, Row{4, 2, 1, 4}, Row{5, 2, 5, 10}, Row{6, 3, 5, 10},
                         Row{10, 3, 5, 10}}) {
        std::set<int> seen, levels;
        for (int i = 0; i < 400; ++i) {
            auto t = SkillManager::GetAISkill(r.league);
            // Stops the test before an id that is not a skill reaches GetSkillInfo, whose result
            // is used unchecked on the next line.
            ASSERT_GT(t.id, 0);
            seen.insert(SkillManager::GetSkillInfo(t.id)->rarity);
            levels.insert(SkillManager::GetAISkillLevel(r.league));
        }
        // Sets are sorted, so the last element is the highest seen. Equality asks for more than
        // staying in bounds: the limits themselves must turn up within 400 draws.
        EXPECT_EQ(*seen.rbegin(), r.maxRarity) << r.league;
        EXPECT_EQ(*levels.begin(), r.minLv) << r.league;
        EXPECT_EQ(*levels.rbegin(), r.maxLv) << r.league;
    }
}

TEST_F(SkillManagerTest, PowerUsesTheTemplate) {
    SkillManager::Load();
    SkillPort skills;
    // Known numbers replace the real skill templates, so the expected power does not move when an
    // asset is tuned. Only 1002 is marked as hitting several times.
    skills.templateReader = [](int id) {
        gameplay::SkillTemplate t;
        t.id = id;
        t.path = SkillInfo::TemplatePath(id);
        t._damagePoint = 20;
        t._atkImpact = 8;
        t._isMultipleHits = id == 1002;
        t._multiHitDelay = 0.25f;
        return t;
    };
    SkillPort::Install(std::move(skills));
    SkillInfo& fireball = *SkillManager::GetSkillInfo(1001);
    SkillInfo& whirl = *SkillManager::GetSkillInfo(1002);
    // 1 + 25 / 10 = 3 by integer division.
    fireball.count = 25;  // level 3
    // Power is the level times a truncated sum. Damage 20 contributes 5 and impact 8 contributes
    // 2, which makes 7 for a single hit. Several hits raise the damage part to 20 but leave the
    // impact part at 2.
    EXPECT_EQ(fireball.power(), 3 * 7);       // trunc(5 + 2)
    EXPECT_EQ(whirl.power(), 1 * 22);         // trunc(20 * 4 * 0.25 + 2)
    // The port is shared static state and would keep serving these made-up templates to later
    // tests.
    SkillPort::Reset();
}

TEST_F(SkillManagerTest, DrawPriceComesFromRemoteConfig) {
    // Without a hook the built-in default applies. No Load is needed for the price.
    EXPECT_EQ(SkillManager::gachaPrice(), 2500);
    gameplay::ProgressHooks hooks;
    // Answers for this one key and hands back the default for others, so 1800 appears only if
    // exactly that key is asked for.
    hooks.remoteInt = [](std::string_view key, int def) { return key == "skill_gacha_price" ? 1800 : def; };
    gameplay::ProgressHooks::Set(hooks);
    EXPECT_EQ(SkillManager::gachaPrice(), 1800);
}

}  // namespace progress_test
