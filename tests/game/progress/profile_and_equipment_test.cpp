/*
 * Tests the player's profile, the equipment, the avatars and colours, and the saved character
 * roster. Most tests write a raw stored value or call a setter, then read back through the game
 * classes and check both the result and what was stored or logged. Several reads have effects of
 * their own: asking an item for its state can store an unlock and mark the item as new. The roster
 * tests use a real file in the fixture's data folder, while the other saved values go through the
 * preferences.
 */
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "progress_fixture.hpp"

namespace progress_test {
using gameplay::Equipment;
using gameplay::PlayerInfo;
using gameplay::RankManager;
using State = gameplay::Equipment::State;

class ProfileTest : public ProgressTest {};

TEST_F(ProfileTest, FreshInstall) {
    EXPECT_EQ(PlayerInfo::playerName(), "YOU");
    EXPECT_EQ(PlayerInfo::avatarID(), 1001);
    EXPECT_EQ(PlayerInfo::colorID(), 1001);
    // No battles have been fought, so the rate must come out as 0 and not as a division by zero.
    EXPECT_EQ(PlayerInfo::winRate(), 0);
    // -1 marks an empty slot, here and for the head equipment. The lookup by slot number has to
    // agree with the single getters.
    EXPECT_EQ(PlayerInfo::skill_slot0(), -1);
    EXPECT_EQ(PlayerInfo::skill_slot1(), 1001);
    EXPECT_EQ(PlayerInfo::skill_slot2(), 1002);
    EXPECT_EQ(PlayerInfo::GetSkillID_Slot(0), -1);
    EXPECT_EQ(PlayerInfo::GetSkillID_Slot(2), 1002);
    EXPECT_EQ(PlayerInfo::eqm_head_id(), -1);
}

TEST_F(ProfileTest, SettersNotifyOnlyOnChange) {
    std::vector<std::string> names;
    std::vector<int> avatars;
    PlayerInfo::event_OnNameChanged.Add([&](std::string n) { names.push_back(n); });
    PlayerInfo::event_OnAvatarChanged.Add([&](int id) { avatars.push_back(id); });
    int writes = 0;
    // Counts every write to the preferences, whichever key it concerns. The handler refers to the
    // local counter, so it is removed before the test returns.
    auto token = engine::Prefs::onWrite.Add([&](std::string_view, const engine::PrefValue&) { ++writes; });
    // Nothing is stored yet, but setting the default values still writes nothing: the setters
    // compare with the value as read, defaults included.
    PlayerInfo::SetPlayerName("YOU");
    PlayerInfo::SetAvatarID(1001);
    EXPECT_EQ(writes, 0);
    PlayerInfo::SetPlayerName("Slinger");
    PlayerInfo::SetPlayerName("Slinger");
    PlayerInfo::SetAvatarID(1007);
    EXPECT_EQ(names, std::vector<std::string>{"Slinger"});
    EXPECT_EQ(avatars, std::vector<int>{1007});
    // One write for the name and one for the avatar; the repeated "Slinger" adds none.
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(engine::Prefs::GetString("player_name"), "Slinger");
    engine::Prefs::onWrite.Remove(token);
}

TEST_F(ProfileTest, BattleRecordAndWinRate) {
    PlayerInfo::RecordBattle(true, 3, 120.5f, 4);
    PlayerInfo::RecordBattle(true, 1, 120.5f, 2);
    PlayerInfo::RecordBattle(true, 0, 80, 7);
    PlayerInfo::RecordBattle(false, 2, 130, 1);
    // Three wins in four battles give 75, so the rate is a percentage. Lost battles count towards
    // the records too: the kills are 3 + 1 + 0 + 2 = 6, and the highest damage, 130, comes from
    // the loss.
    EXPECT_EQ(PlayerInfo::winCount(), 3);
    EXPECT_EQ(PlayerInfo::loseCount(), 1);
    EXPECT_EQ(PlayerInfo::battleCount(), 4);
    EXPECT_FLOAT_EQ(PlayerInfo::winRate(), 75.0f);
    EXPECT_EQ(PlayerInfo::killCount(), 6);
    EXPECT_FLOAT_EQ(PlayerInfo::highestDamageDealt(), 130);
    EXPECT_EQ(PlayerInfo::highestCombo(), 7);
}

TEST_F(ProfileTest, NegativeStoredCountsReadAsZero) {
    // Uncorrected, -3 wins and 3 losses would add up to zero battles. With the wins read as 0, the
    // rate is 0 out of 3.
    engine::Prefs::SetInt("player_winCount", -3);
    engine::Prefs::SetInt("player_loseCount", 3);
    engine::Prefs::SetFloat("player_highestDamageDealt", -10);
    EXPECT_EQ(PlayerInfo::winCount(), 0);
    EXPECT_FLOAT_EQ(PlayerInfo::winRate(), 0);
    EXPECT_FLOAT_EQ(PlayerInfo::highestDamageDealt(), 0);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"player_winCount\" = -3"));
}

TEST_F(ProfileTest, InitLoadsTheChosenColourOnALaterFrame) {
    PlayerInfo::SetColorID(1002);
    PlayerInfo::Init();
    EXPECT_EQ(PlayerInfo::color, gameplay::Color(0, 0, 0, 0));  // not yet: the load completes next frame
    // Draining the main-thread queue delivers the loaded colour, so the test moves to the next
    // frame without waiting.
    engine::MainThread::Drain();
    EXPECT_FLOAT_EQ(PlayerInfo::color.x, 0.86f);
    EXPECT_FLOAT_EQ(PlayerInfo::color.w, 1.0f);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "p color RGBA(0.860, 0.160, 0.200, 1.000)"));

    PlayerInfo::SetColorID(4242);  // not a colour: the colour stays and the fault is logged
    PlayerInfo::Init();
    engine::MainThread::Drain();
    EXPECT_FLOAT_EQ(PlayerInfo::color.x, 0.86f);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "4242"));
}

class EquipmentTest : public ProgressTest {};

TEST_F(EquipmentTest, ItemContentIsComplete) {
    // The skill names checked in the loop come from the skill collection, so it has to be loaded
    // first.
    gameplay::SkillManager::Load();
    std::set<int> prices;
    std::set<std::string> names;
    for (int id = 1001; id <= 1032; ++id) {
        auto item = Equipment::GetEquipment(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->id, id);
        // insert reports false for a value already in the set, so this fails on the second item
        // that has the same name.
        EXPECT_TRUE(names.insert(item->eqm_name).second) << item->eqm_name;
        EXPECT_FALSE(item->skillName().empty()) << id;  // its skill is in the collection
        EXPECT_GE(item->skillLevel, 1);
        EXPECT_LE(item->skillLevel, 10);
        EXPECT_GE(item->clear_league, 1);
        EXPECT_LE(item->clear_league, 10);
        // Only the sign of the price is kept, so the set shows which of the three kinds occur,
        // whatever the amounts are.
        prices.insert(item->prices > 0 ? 1 : item->prices == 0 ? 0 : -1);
    }
    EXPECT_EQ(prices, (std::set<int>{-1, 0, 1}));  // coins, an advertisement and free all occur
    EXPECT_LT(Equipment::GetEquipment(1001)->prices, 0);  // the first item a new player sees is free
    EXPECT_EQ(Equipment::GetEquipment(1033), nullptr);
}

TEST_F(EquipmentTest, SavedStateById) {
    // 1000 and 1033 lie just outside the ids 1001 to 1032 and have no item. 1032 exists but has
    // nothing stored, which reads as locked.
    EXPECT_EQ(Equipment::GetEquipmentState(1033), State::NoItem);
    EXPECT_EQ(Equipment::GetEquipmentState(1000), State::NoItem);
    EXPECT_EQ(Equipment::GetEquipmentState(1032), State::Lock);
    Equipment::SetEquipmentState(1005, State::Useable);
    EXPECT_EQ(engine::Prefs::GetInt("eqm1005"), 2);
    // 17 is not a state. It reads as Lock, the same as a missing key, and the warning names the
    // key and the value.
    engine::Prefs::SetInt("eqm1006", 17);
    EXPECT_EQ(Equipment::GetEquipmentState(1006), State::Lock);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"eqm1006\" = 17"));
}

TEST_F(EquipmentTest, EffectiveStates) {
    // The item is built by hand instead of loaded, so the rows can vary its price against a fixed
    // league requirement of 1.
    Equipment item;
    item.id = 1010;
    item.clear_league = 1;
    item.prices = 3000;
    struct Row {
        const char* what;
        int top;
        int saved;  // -1: no key
        int price;
        State want;
        int wantSaved;
        int wantNew;
    };
    // A stored state is combined with the top league beaten. With nothing saved and league 1
    // beaten, the item becomes Unlock, 1 is stored and the new mark is set. The free item is also
    // Unlock, but neither value is written for it. A stored 3 reads as Unlock and stays 3.
    const Row rows[] = {
        {"league not beaten", 0, -1, 3000, State::Lock, 0, 0},
        {"just became available", 1, -1, 3000, State::Unlock, 1, 1},
        {"already available", 1, 1, 3000, State::Unlock, 1, 0},
        {"free item at league 0", 0, -1, -1, State::Unlock, 0, 0},
        {"unlocked by an ad before its league", 0, 1, 3000, State::Unlock, 1, 0},
        {"owned", 0, 2, 3000, State::Useable, 2, 0},
        {"stored no-item counts as available", 3, 3, 3000, State::Unlock, 3, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // This also removes the new mark left by the row before, which would otherwise spoil
        // wantNew.
        engine::Prefs::DeleteAll();
        RankManager::youTopLeague = r.top;
        item.prices = r.price;
        // For -1 the key stays absent, which is the state of an item the player has never had.
        if (r.saved >= 0) engine::Prefs::SetInt("eqm1010", r.saved);
        EXPECT_EQ(item.state(), r.want);
        EXPECT_EQ(engine::Prefs::GetInt("eqm1010", 0), r.wantSaved);
        EXPECT_EQ(engine::Prefs::GetInt("eqm1010_new", 0), r.wantNew);
    }
    // The new mark is set once; owning the item clears it.
    engine::Prefs::DeleteAll();
    RankManager::youTopLeague = 1;
    item.prices = 3000;
    log.Clear();
    item.state();
    // The first call stores the unlock, so the second finds it stored and does not log the item as
    // new again.
    item.state();
    EXPECT_EQ(CountLogged("1010 new"), 1);
    EXPECT_TRUE(item.isNew());
    item.SetState(State::Useable);
    EXPECT_EQ(item.state(), State::Useable);
    EXPECT_FALSE(item.isNew());
}

TEST_F(EquipmentTest, OpponentDrawRanges) {
    struct Row {
        int players, i, low, high;
    };
    // In the rows for four players both limits move down by 2 with each opponent: 4 to 33, 2 to
    // 31, 0 to 29. A lone opponent draws from the full range, 0 to 33.
    for (const Row& r : {Row{4, 0, 4, 33}, Row{4, 1, 2, 31}, Row{4, 2, 0, 29}, Row{2, 0, 0, 33}}) {
        auto range = Equipment::AIEqmDrawRange(r.players, r.i);
        EXPECT_EQ(range.low, r.low) << r.players << "/" << r.i;
        EXPECT_EQ(range.high, r.high) << r.players << "/" << r.i;
    }
    int none = 0;
    std::set<int> seen;
    // The third range, 0 to 29 without its end, has 29 values, one of which means no item. 29000
    // battles should therefore give about 1000 empty draws, and the margin of 120 is nearly four
    // standard deviations.
    const int battles = 29000;
    for (int b = 0; b < battles; ++b) {
        auto ids = Equipment::RandomAIEqm(4);
        ASSERT_EQ(ids.size(), 3u);
        int n = 0;
        for (int id : ids) {
            if (id == -1) {
                ++n;
            } else {
                ASSERT_TRUE(Equipment::HasEqm(id)) << id;
            }
            seen.insert(id);
        }
        ASSERT_LE(n, 1);  // only the third draw can come up empty
        none += n;
    }
    EXPECT_NEAR(none, battles / 29, 120);
    // There are 32 items plus the -1 for none. The set is complete only if each item can be drawn
    // by at least one of the three opponents.
    EXPECT_EQ(seen.size(), 33u);  // every item and "none"
}

class CosmeticsTest : public ProgressTest {};

TEST_F(CosmeticsTest, AvatarsUnlockByTheirCondition) {
    auto avatars = gameplay::SO_PlayerAvatar::LoadAll();
    ASSERT_EQ(avatars.size(), 14u);
    std::set<int> conditions;
    for (std::size_t i = 0; i < avatars.size(); ++i) {
        EXPECT_EQ(avatars[i]->id, 1001 + static_cast<int>(i));
        conditions.insert(static_cast<int>(avatars[i]->unlockCondition));
        // Only avatars bought with coins need a positive price; the other conditions do not depend
        // on it.
        if (avatars[i]->unlockCondition == gameplay::SO_PlayerAvatar::UnlockConditions::Coins) {
            EXPECT_GT(avatars[i]->prices, 0);
        }
    }
    EXPECT_EQ(conditions, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(avatars[0]->IsUseable());  // the default avatar is free
    std::vector<std::string> events;
    gameplay::ProgressHooks hooks;
    // The event name arrives as a view, so it is copied into a string that outlives the call.
    hooks.logEvent = [&](std::string_view e) { events.emplace_back(e); };
    gameplay::ProgressHooks::Set(hooks);
    // The ids run on from 1001, so index 13 is avatar 1014, the number in the key checked below.
    auto& locked = *avatars[13];
    EXPECT_FALSE(locked.IsUseable());
    locked.Unlock();
    EXPECT_TRUE(locked.IsUseable());
    EXPECT_EQ(engine::Prefs::GetInt("avatar_1014"), 1);
    EXPECT_EQ(events, std::vector<std::string>{"ad_reward_avatarunlock"});
}

TEST_F(CosmeticsTest, PaletteAndRandomColoursWithoutThePlayers) {
    auto& go = engine::GameObject::Create("player_colors");
    auto& mgr = go.AddComponent<gameplay::PlayerColorManager>();
    // The manager has registered itself by the time AddComponent returns; no frame has to run
    // first.
    ASSERT_EQ(gameplay::PlayerColorManager::instance, &mgr);
    ASSERT_GE(mgr.playerColors.size(), 10u);
    std::set<std::array<float, 4>> distinct;
    // Colours are compared by all four channels, so two palette entries with different ids but the
    // same colour would make the set smaller.
    for (const auto& c : mgr.playerColors) distinct.insert({c->color.x, c->color.y, c->color.z, c->color.w});
    EXPECT_EQ(distinct.size(), mgr.playerColors.size());
    ASSERT_NE(mgr.GetPlayerColor(1001), nullptr);
    EXPECT_TRUE(mgr.GetPlayerColor(1001)->IsUseable());
    EXPECT_EQ(mgr.GetPlayerColor(999), nullptr);

    const int mine = 1004;
    std::set<int> firsts;
    for (int i = 0; i < 200; ++i) {
        auto picks = mgr.GetRandomPlayerColors(3, mine);
        ASSERT_EQ(picks.size(), 3u);
        std::set<int> ids;
        for (const auto& p : picks) ids.insert(p->id);
        // Three different ids mean that no colour is given to two opponents, and the player's own
        // colour is ruled out next.
        ASSERT_EQ(ids.size(), 3u);
        ASSERT_FALSE(ids.count(mine));
        firsts.insert(picks[0]->id);
    }
    EXPECT_EQ(firsts.size(), mgr.playerColors.size() - 1);  // any other colour can come first
    EXPECT_EQ(mgr.GetRandomColors(3, mine).size(), 3u);
    // Asking for more than the palette holds gives what there is, with a warning.
    EXPECT_EQ(mgr.GetRandomPlayerColors(50, mine).size(), mgr.playerColors.size() - 1);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "palette has only"));

    // A second manager removes itself.
    auto& go2 = engine::GameObject::Create("player_colors_2");
    go2.AddComponent<gameplay::PlayerColorManager>();
    // The first manager keeps the role, so references to it stay valid when a second one appears.
    EXPECT_EQ(gameplay::PlayerColorManager::instance, &mgr);
    engine::SceneManager::Reset();
    // Ending the scene must also clear the static pointer, or a later scene would find a manager
    // that no longer exists. The reference mgr must not be used after the reset.
    EXPECT_EQ(gameplay::PlayerColorManager::instance, nullptr);
}

TEST_F(CosmeticsTest, GamePlaySettingColours) {
    auto s = gameplay::SO_GamePlaySetting::FromJson(
        nlohmann::json::parse(R"({"youName":"YOU","AI_Colors":[[1,0,0],[0,1,0,0.5]],"youColor":"red"})"), "test");
    // AI colours are numbered from 1. Three channels get an alpha of 1, and a fourth number sets
    // it. Index 3 is past the two entries and gives white, as does "red", which is not a list of
    // numbers and is logged.
    EXPECT_EQ(s.GetAIColor(1), gameplay::Color(1, 0, 0, 1));
    EXPECT_EQ(s.GetAIColor(2), gameplay::Color(0, 1, 0, 0.5f));
    EXPECT_EQ(s.GetAIColor(3), gameplay::Color(1, 1, 1, 1));
    EXPECT_EQ(s.youColor, gameplay::Color(1, 1, 1, 1));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"youColor\""));
    EXPECT_EQ(gameplay::SO_GamePlaySetting::Shared().youName, "YOU");
}

class RosterTest : public ProgressTest {
protected:
    // The shipped roster has a single, already unlocked character. Two locked copies of it are
    // added, so that unlocking and saving have something to work on.
    gameplay::CharacterDataBase ThreeCharacters() {
        gameplay::CharacterDataBase db = gameplay::CharacterDataBase::FromResource();
        for (int i = 0; i < 2; ++i) db._characterDataList.push_back({db._characterDataList[0].character, 500, 0, false});
        return db;
    }
    std::filesystem::path file() const { return dir / "AllCharacterData.json"; }
};

TEST_F(RosterTest, StickmanIsTheDefaultCharacter) {
    auto db = gameplay::CharacterDataBase::FromResource();
    ASSERT_EQ(db.totalCharacter(), 1);
    ASSERT_NE(db.GetCharacterData(0)->character, nullptr);
    EXPECT_EQ(db.GetCharacterData(0)->character->name, "Stickman");
    EXPECT_EQ(db.GetCharacterData(0)->unlockProgress, 100);
    // An index past the end gives a null pointer or an empty name, and with nothing left to unlock
    // the draw returns -1. Callers have to check for these.
    EXPECT_EQ(db.GetCharacterData(1), nullptr);
    EXPECT_EQ(db.GetPlayerCharacter(5), "");
    EXPECT_FALSE(db.HaveLockedCharacter());
    EXPECT_EQ(db.RandomUnlock(), -1);
}

TEST_F(RosterTest, SaveAndLoadKeepUnlocksByIndex) {
    auto db = ThreeCharacters();
    EXPECT_TRUE(db.HaveLockedCharacter());
    int unlocked = db.RandomUnlock();
    ASSERT_TRUE(unlocked == 1 || unlocked == 2);
    db.GetCharacterData(unlocked)->playable = true;
    db.Save();
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "[character data] saved "));
    auto text = nlohmann::json::parse(std::ifstream(file()));
    ASSERT_EQ(text["list"].size(), 3u);
    // The character is saved as its resource path, while progress is matched by position in the
    // list. Reordering the roster would give saved progress to another character.
    EXPECT_EQ(text["list"][0]["character"], "Characters/Stickman");

    auto fresh = ThreeCharacters();
    fresh.GetCharacterData(0)->unlockProgress = 100;
    fresh.Load();
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "[character data] init data at "));
    EXPECT_EQ(fresh.GetCharacterData(unlocked)->unlockProgress, 100);
    EXPECT_TRUE(fresh.GetCharacterData(unlocked)->playable);
    // The indexes 1 and 2 add up to 3, so this picks the character that was not unlocked.
    EXPECT_EQ(fresh.GetCharacterData(3 - unlocked)->unlockProgress, 0);
    fresh.DeleteData();
    EXPECT_FALSE(std::filesystem::exists(file()));
    fresh.Load();
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "[character data] no data at "));
    // Loading without a file returns progress to 0 instead of keeping the 100 from the earlier
    // load.
    EXPECT_EQ(fresh.GetCharacterData(unlocked)->unlockProgress, 0);
}

TEST_F(RosterTest, DamagedRosterFile) {
    struct Case {
        const char* text;
        bool movedAside;
        float progress1;
    };
    // Text that is not JSON, or JSON without "list", makes the whole file unusable and it is moved
    // aside. When only single fields are wrong, the file stays and just those fields are dropped
    // or limited: "lots" leaves progress at 0, while a valid 55.5 is taken.
    const Case cases[] = {
        {"not json at all", true, 0},
        {R"({"items":[]})", true, 0},
        {R"({"list":[{}, {"unlockProgress":"lots","playable":true}, {"unlockProgress":900}]})", false, 0},
        {R"({"list":[{"unlockProgress":0,"playable":false}, {"unlockProgress":55.5}]})", false, 55.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from an empty folder, so a file moved aside by an earlier case is not mistaken
        // for one from this case.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The temporary stream closes at the end of the statement, so the text is completely
        // written before Load opens the file.
        std::ofstream(file()) << c.text;
        auto db = ThreeCharacters();
        db.Load();
        bool aside = false;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            aside |= e.path().filename().string().find("AllCharacterData.json.corrupt-") == 0;
        EXPECT_EQ(aside, c.movedAside);
        EXPECT_FLOAT_EQ(db.GetCharacterData(1)->unlockProgress, c.progress1);
        EXPECT_FLOAT_EQ(db.GetCharacterData(0)->unlockProgress, 100);  // the default character is never changed
        EXPECT_TRUE(db.GetCharacterData(0)->playable);
        // The third case stores 900 for this character, which has to be held at 100.
        EXPECT_LE(db.GetCharacterData(2)->unlockProgress, 100);
    }
}

}  // namespace progress_test
