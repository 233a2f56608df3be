// The skill screen as a player meets it: the grid, the slots and the three kinds of draw, tapped
// by path through the lobby.
#include <set>

#include "engine/core/clock.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/battle/game_play.hpp"
#include "game/fighter/player.hpp"
#include "game/lobby/lobby_skill.hpp"
#include "game/lobby/skill_gacha_result_screen.hpp"
#include "game/lobby/ui_skill_box.hpp"
#include "game/lobby/ui_skill_card.hpp"
#include "game/lobby/ui_skill_up_bar.hpp"
#include "game/lobby/ui_skill_up_summary_screen.hpp"
#include "game/progress/coin_manager.hpp"
#include "game/progress/player_info.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/services/remote_config_value.hpp"
#include "game/skill/player_skill.hpp"
#include "game/skill/skill_template_data.hpp"
#include "tests/game/lobby/lobby_fixture.hpp"

namespace lobby_test {
namespace {

using gameplay::CoinManager;
using gameplay::LobbyNames;
using gameplay::LobbySkill;
using gameplay::PlayerInfo;
using gameplay::SkillInfo;
using gameplay::SkillManager;
using gameplay::UI_SkillBox;

// Plays the skill screen by tapping scene paths and checks the grid, the two skill slots, the
// coin, free and ad draws, and the rows that sum up a draw. Enter stores coins and tutorial state,
// enters the lobby, lets a test edit the collection, then opens the screen, so the boxes are built
// from the prepared data. Draws are random as far as the tests are concerned, so they compare the
// total number of copies before and after, not particular skills. Selection and equipment are
// tracked by statics on the boxes, while the slots themselves are stored in PlayerInfo and read
// again by the lobby's fighter and by the next battle.
constexpr const char* kScreen = "LobbyUI/Screens/SkillScreen";
constexpr const char* kBack = "LobbyUI/Screens/SkillScreen/TopBar/BtnBack";
constexpr const char* kSpin = "LobbyUI/Screens/SkillScreen/Draw/BtnSpin";
constexpr const char* kSpinFree = "LobbyUI/Screens/SkillScreen/Draw/BtnSpinFree";
constexpr const char* kSpinAd = "LobbyUI/Screens/SkillScreen/Draw/BtnSpinAd";
constexpr const char* kSlot2 = "LobbyUI/Screens/SkillScreen/Slots/Slot2";
constexpr const char* kTutorial = "LobbyUI/Screens/SkillScreen/tutorial";
constexpr const char* kResult = "LobbyUI/Screens/SkillScreen/SkillGachaResultScreen";
constexpr const char* kSummary = "LobbyUI/Screens/SkillScreen/SkillUpSummary";

// Takes the short number and not the skill id: skill 1003 has the box skill_3, so its path is
// BoxPath(3), while BoxOf expects 1003.
std::string BoxPath(int n) { return std::string(kScreen) + "/Grid/Viewport/Content/skill_" + std::to_string(n); }

class SkillScreenTest : public LobbyTest {
protected:
    // The selected and the equipped box are static pointers, so they are cleared before a test
    // builds boxes of its own.
    void SetUp() override {
        LobbyTest::SetUp();
        UI_SkillBox::ResetState();
    }
    // A player with `coins` who has passed the screen's tutorial unless told; `before` runs in the
    // lobby just before the screen opens (counts, slots).
    void Enter(int coins, bool tutorialPassed = true, const std::function<void()>& before = {}) {
        // Coins and tutorial state go into Prefs before the lobby is entered, whereas the
        // collection is edited by `before` once the lobby is up. Both must be in place when the
        // screen opens.
        engine::Prefs::SetInt(CoinManager::key_totalCoins, coins);
        engine::Prefs::SetInt("skill_tutorialPassed", tutorialPassed ? 1 : 0);
        EnterLobby();
        if (before) before();
        Open();
    }
    void Open() {
        ASSERT_TRUE(Click(LobbyNames::kPathSkill, 2));
        ASSERT_TRUE(Shown(kScreen));
    }
    // Null until the screen object can be found, so tests that use the result directly rely on
    // Enter having opened it.
    static LobbySkill* screen() {
        auto* go = engine::GameObject::Find(kScreen);
        return go ? go->GetComponent<LobbySkill>() : nullptr;
    }
    static engine::Text* Txt(const std::string& path) {
        auto* go = engine::GameObject::Find(path);
        return go ? go->GetComponent<engine::Text>() : nullptr;
    }
    // A draw of ten cards raises this sum by ten whichever skills come up and however often one
    // repeats, so the tests need no fixed random result.
    static int TotalCopies() {
        int n = 0;
        for (const SkillInfo& s : SkillManager::skillList()) n += s.count;
        return n;
    }
    // Reads the skill the fighter really carries, not the stored slot. A missing player, another
    // kind of skill object and an empty slot all give -1, which no skill id in these tests
    // matches.
    static int SlotSkill(gameplay::Player* p, int slot) {
        auto* skills = p ? dynamic_cast<gameplay::PlayerSkill*>(p->playerSkill()) : nullptr;
        const auto* data = skills ? skills->GetSkill(slot) : nullptr;
        return data ? data->id : -1;
    }
};

TEST_F(SkillScreenTest, TheGridShowsTheCollectionInDisplayOrderWithSlotOnesSkillEquipped) {
    Enter(0);
    LobbySkill* s = screen();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->_boxList.size(), 24u);
    // The display order holds numbers counted from 1, which serve both as the box's name and, less
    // one, as the index into the collection: 3 means skill_3 and skillList()[2].
    for (std::size_t i = 0; i < 24; ++i) {
        const UI_SkillBox* box = s->_boxList[i].get();
        EXPECT_EQ(box->gameObject().name(), "skill_" + std::to_string(LobbySkill::_skillDispOrder[i]));
        // Compares addresses: a box must point at the collection's own entry, not at a copy, so
        // that later changes to its count reach the box.
        EXPECT_EQ(box->info(),
                  &SkillManager::skillList()[static_cast<std::size_t>(LobbySkill::_skillDispOrder[i] - 1)]);
    }
    ASSERT_NE(UI_SkillBox::activeEquipped, nullptr);
    // The screen opens with slot 1 active, so the equipped mark is on that slot's skill.
    EXPECT_EQ(UI_SkillBox::activeEquipped->info()->id, PlayerInfo::skill_slot1());
    const SkillInfo& fireball = *SkillManager::GetSkillInfo(PlayerInfo::skill_slot1());
    EXPECT_EQ(Txt(std::string(kScreen) + "/Slots/TxtDesc")->text(),
              "<size=100%><color=\"yellow\">" + fireball.name + "\n<size=70%><color=\"white\">" + fireball.desc);
}

TEST_F(SkillScreenTest, BoxesShowLevelCopiesAndTheMaximum) {
    struct Case {
        int count;
        std::string level, number, progress;
        float fill;
        bool locked;
    };
    // Ten copies make a level: the level is count / 10 + 1 and the bar shows count % 10, so 89
    // copies read LV 9 with 9/10. At 90 the number gives way to MAX. The fill sits 0.01 above the
    // fraction, so 9/10 is 0.91 and an empty bar still shows a sliver. Zero copies means locked.
    const Case cases[] = {
        {0, "LV", "1", "0/10", 0.01f, true},
        {9, "LV", "1", "9/10", 0.91f, false},
        {10, "LV", "2", "0/10", 0.01f, false},
        {89, "LV", "9", "9/10", 0.91f, false},
        {90, "<size=25>MAX</size>", "", "MAX", 1.0f, false},
    };
    Enter(0, true, [&] {
        // Each case gets a skill of its own, 1003 to 1007, so one opened screen covers them all.
        for (int i = 0; i < 5; ++i) SkillManager::GetSkillInfo(1003 + i)->count = cases[i].count;
    });
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(cases[i].count);
        UI_SkillBox* box = screen()->BoxOf(1003 + i);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->_lbLevel->text(), cases[i].level);
        EXPECT_EQ(box->_lbLevelText->text(), cases[i].number);
        EXPECT_EQ(box->_txtBarProgress->text(), cases[i].progress);
        EXPECT_NEAR(box->_lvBar->fillAmount(), cases[i].fill, 1e-5f);
        EXPECT_EQ(box->_statsLock->activeSelf(), cases[i].locked);
        EXPECT_EQ(box->_lbPow->activeSelf(), !cases[i].locked);
        // A locked box hides its power, so there is no number to compare.
        if (!cases[i].locked) {
            EXPECT_EQ(box->_lbPowText->text(), std::to_string(box->info()->power()));
        }
    }
}

TEST_F(SkillScreenTest, ALockedSkillSelectsAndShowsItsTextButStaysOutOfTheSlot) {
    Enter(0);
    const SkillInfo& locked = *SkillManager::GetSkillInfo(1003);
    ASSERT_EQ(locked.count, 0);
    ASSERT_TRUE(Click(BoxPath(3)));
    // Selecting and equipping are separate: the tap moves the selection to the locked skill, while
    // the stored slot and the equipped mark stay with 1001.
    EXPECT_EQ(UI_SkillBox::activeSelection, screen()->BoxOf(1003));
    EXPECT_NE(Txt(std::string(kScreen) + "/Slots/TxtDesc")->text().find(locked.name), std::string::npos);
    EXPECT_EQ(PlayerInfo::skill_slot1(), 1001);
    EXPECT_EQ(UI_SkillBox::activeEquipped, screen()->BoxOf(1001));
}

TEST_F(SkillScreenTest, ASkillEquippedIntoSlotTwoIsTheLobbyFightersAndTheNextBattlesFighters) {
    // Any count above zero makes the skill owned; without it the tap on its box would select it
    // but not equip it.
    Enter(0, true, [] { SkillManager::GetSkillInfo(1003)->count = 4; });
    ASSERT_TRUE(Click(kSlot2));
    EXPECT_EQ(screen()->activeSlot(), 2);
    // Choosing a slot moves the equipped mark to that slot's skill, here the default 1002, before
    // anything is changed.
    EXPECT_EQ(UI_SkillBox::activeEquipped, screen()->BoxOf(1002));
    ASSERT_TRUE(Click(BoxPath(3)));
    // The tap writes to the active slot and leaves the other as it was.
    EXPECT_EQ(PlayerInfo::skill_slot2(), 1003);
    EXPECT_EQ(PlayerInfo::skill_slot1(), 1001);
    // Slot 1 again: its own skill is the equipped one.
    ASSERT_TRUE(Click(std::string(kScreen) + "/Slots/Slot1"));
    EXPECT_EQ(UI_SkillBox::activeEquipped, screen()->BoxOf(1001));

    ASSERT_TRUE(Click(kBack));
    Frames(20);
    EXPECT_TRUE(Shown(LobbyNames::kPathTabs));
    // Checked after going back, on the fighter itself, to show that the change got beyond the
    // stored slot.
    EXPECT_EQ(SlotSkill(lobby()->player(), 2), 1003);
    EXPECT_EQ(SlotSkill(lobby()->player(), 1), 1001);

    // The battle has its own fighters, so this proves that the choice carries over from the lobby.
    // The wait lets the battle start before its slots are read.
    PlayRanked();
    ASSERT_TRUE(RunUntil([] { return battle() && battle()->isPlay(); }, 20));
    EXPECT_EQ(SlotSkill(fighter(0), 2), 1003);
    EXPECT_EQ(SlotSkill(fighter(0), 1), 1001);
}

TEST_F(SkillScreenTest, StoredSlotsThatPointAtNothingUsableFallBackToTheDefaults) {
    // Both values are stored before the lobby is entered, as if left from an earlier session. Each
    // slot has its own default, 1001 and 1002, and each replacement leaves a log line naming the
    // rejected skill.
    engine::Prefs::SetInt("player_skill_slot1", 9999);  // not in the collection
    engine::Prefs::SetInt("player_skill_slot2", 1005);  // never owned
    Enter(0);
    EXPECT_EQ(PlayerInfo::skill_slot1(), 1001);
    EXPECT_EQ(PlayerInfo::skill_slot2(), 1002);
    EXPECT_TRUE(Line("[skill] slot 1 holds skill 9999"));
    EXPECT_TRUE(Line("[skill] slot 2 holds skill 1005"));
}

TEST_F(SkillScreenTest, AnEntryWithoutATemplateIsALockedBoxWithAWarningAndTheGridKeepsCollectionOrder) {
    Enter(0, true, [] {
        SkillInfo extra;
        extra.id = 1999;
        extra.name = "Phantom";
        extra.rarity = 1;
        // Three copies would normally unlock the box, so its lock below must come from the missing
        // template and not from the count.
        extra.count = 3;
        // Added before the screen opens, because the boxes are created then and point at entries
        // of this list.
        SkillManager::skillData->skills.push_back(extra);
    });
    ASSERT_EQ(screen()->_boxList.size(), 25u);
    // 25 skills: the laid-out order is for 24, so the grid follows the collection.
    EXPECT_EQ(screen()->_boxList[2]->info()->id, 1003);
    UI_SkillBox* box = screen()->BoxOf(1999);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->_statsLock->activeSelf());
    EXPECT_TRUE(box->_warning->activeSelf());
    EXPECT_TRUE(Line("[skill] skill 1999 (Phantom) has no template"));
    // Calls the handler directly; a skill without a template must not get into the slot even
    // though the player has copies of it.
    box->OnClick();
    EXPECT_EQ(PlayerInfo::skill_slot1(), 1001);
}

TEST_F(SkillScreenTest, ACoinDrawTooDearChangesNothingButRaisesNotEnoughCoins) {
    // 500 short of the default price of 2500.
    Enter(2000);
    int notEnough = 0;
    CoinManager::onNotEnoughCoins.Add([&] { ++notEnough; });
    const int copies = TotalCopies();
    ASSERT_TRUE(Click(kSpin, 5));
    // The refusal is announced exactly once, and the checks below show that it comes without a
    // charge, without copies and without a counted draw.
    EXPECT_EQ(notEnough, 1);
    EXPECT_EQ(CoinManager::totalCoins(), 2000);
    EXPECT_EQ(TotalCopies(), copies);
    EXPECT_EQ(SkillManager::gachaCount(), 0);
    EXPECT_FALSE(Shown(kResult));
}

TEST_F(SkillScreenTest, ACoinDrawDealsTenCardsThenSumsUpEverySkillThatGainedCopies) {
    Enter(3000);
    // The price is written with a thousands separator behind the coin sprite; 3000 coins pay for
    // one draw and leave 500.
    EXPECT_EQ(Txt(std::string(kSpin) + "/TxtCost")->text(), "<sprite index=0>2,500");
    const int copies = TotalCopies();
    ASSERT_TRUE(Click(kSpin));
    EXPECT_EQ(CoinManager::totalCoins(), 500);
    EXPECT_EQ(TotalCopies(), copies + 10);
    EXPECT_EQ(SkillManager::gachaCount(), 1);
    // One draw is one step on the draw level bar, although it dealt ten cards.
    EXPECT_EQ(Txt(std::string(kScreen) + "/Draw/DrawLvBar/TxtDrawLvProgress")->text(), "1/5");
    ASSERT_TRUE(Shown(kResult));
    auto* result = engine::GameObject::Find(kResult)->GetComponent<gameplay::SkillGachaResultScreen>();
    ASSERT_EQ(result->cards().size(), 10u);
    // Rarer cards are dealt into the upper layer.
    for (const auto& card : result->cards())
        EXPECT_EQ(card->transform().parent()->gameObject().name(), card->rarity() > 1 ? "Cards2" : "Cards1");
    // Several cards can belong to one skill, and the summary gives each skill one row. If ten
    // cards fell on seven skills, seven rows are expected.
    std::set<int> distinct;
    for (const auto& r : SkillManager::last_GotSkill_list) distinct.insert(r.id());

    // Cards are revealed over time, so the tap that moves on to the summary waits until the last
    // one is open.
    ASSERT_TRUE(RunUntil([&] { return result && result->allRevealed(); }, 8));
    TapAnywhere();
    ASSERT_TRUE(RunUntil([] { return Shown(kSummary); }, 2));
    auto* summary = engine::GameObject::Find(kSummary)->GetComponent<gameplay::UI_SkillUpSummaryScreen>();
    // Rows are added one after another; counting them before the listing ends would give too few.
    ASSERT_TRUE(RunUntil([&] { return !summary->listing(); }, 5));
    EXPECT_EQ(summary->rows(), static_cast<int>(distinct.size()));
    // The boxes show the new copies.
    for (int id : distinct) {
        const SkillInfo& s = *SkillManager::GetSkillInfo(id);
        // Follows the same count % 10 rule as the grid, which holds below 90 copies, where the bar
        // would read MAX instead.
        EXPECT_EQ(screen()->BoxOf(id)->_txtBarProgress->text(), std::to_string(s.count % 10) + "/10") << id;
    }
    Frames(70);
    TapAnywhere();
    EXPECT_FALSE(Shown(kSummary));
}

// Reuses the screen fixture with a pair per case: the text published remotely and the price the
// screen should then ask.
class SkillPriceTest : public SkillScreenTest, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(SkillPriceTest, TheRemotePriceIsUsedUnlessItCannotBeAPrice) {
    const auto [published, price] = GetParam();
    // Published as text before the lobby is entered, so that it is there when the remote values
    // are fetched.
    remote->published["skill_gacha_price"] = published;
    Enter(0);
    // The screen opened inside Enter may have come before the values arrived, so the test waits
    // for them and then opens it a second time.
    ASSERT_TRUE(RunUntil([] { return orvane::firebase::RemoteConfigValue::ready; }, 10));
    // The price is read each time the screen opens.
    ASSERT_TRUE(Click(kBack));
    Frames(20);
    Open();
    EXPECT_EQ(screen()->price(), price);
    EXPECT_EQ(Txt(std::string(kSpin) + "/TxtCost")->text(), "<sprite index=0>" + engine::FormatThousands(price));
}

// 1200 is taken as it is. A negative price, zero and fifty million are each turned down in favour
// of the default 2500.
INSTANTIATE_TEST_SUITE_P(Prices, SkillPriceTest,
                         ::testing::Values(std::pair{"1200", 1200}, std::pair{"-5", 2500}, std::pair{"0", 2500},
                                           std::pair{"50000000", 2500}));

TEST_F(SkillScreenTest, TheFreeDrawGoesAwayWhenUsedAndComesBackADayLater) {
    Enter(0);
    ASSERT_TRUE(Shown(kSpinFree));
    const int copies = TotalCopies();
    ASSERT_TRUE(Click(kSpinFree));
    EXPECT_FALSE(Shown(kSpinFree));
    EXPECT_EQ(TotalCopies(), copies + 10);
    EXPECT_EQ(analytics->Count("skillfreespin_daily"), 1);
    // The draw's result has to be finished with before the screen's back button is used.
    FinishSkillDraw();
    ASSERT_TRUE(Click(kBack));
    Frames(20);
    Open();
    // Still gone after the screen is opened again, so the use was remembered and not merely hidden
    // on the old view.
    EXPECT_FALSE(Shown(kSpinFree));
    ASSERT_TRUE(Click(kBack));
    Frames(20);

    // A full day and one minute more, to land clearly past the limit. The clock moves while the
    // screen is closed, and the free draw is looked for on the next opening.
    engine::Clock::Advance(24 * 3600 + 60);
    Open();
    EXPECT_TRUE(Shown(kSpinFree));
}

TEST_F(SkillScreenTest, TheAdDrawWaitsForAnAdAndDrawsOnlyWhenItWasWatched) {
    // Set before the screen opens, so that the button starts out disabled and has to become
    // enabled by itself.
    mediation->rewardedReady = false;
    Enter(0);
    auto* button = engine::GameObject::Find(kSpinAd)->GetComponent<engine::Button>();
    EXPECT_FALSE(button->interactable());
    mediation->rewardedReady = true;
    ASSERT_TRUE(RunUntil([&] { return button->interactable(); }, 2));
    const int copies = TotalCopies();
    ASSERT_TRUE(Click(kSpinAd));
    ASSERT_EQ(RewardedShown(), 1);
    // Breaking the ad off must bring neither copies nor the result screen, and the button must
    // allow another try.
    FinishRewarded(false);
    EXPECT_EQ(TotalCopies(), copies);
    EXPECT_FALSE(Shown(kResult));

    ASSERT_TRUE(Click(kSpinAd));
    // The count covers both ads, so 2 proves that the second tap really showed a new one.
    ASSERT_EQ(RewardedShown(), 2);
    FinishRewarded(true);
    EXPECT_EQ(TotalCopies(), copies + 10);
    // One event for two ads shown: the one broken off isn't reported.
    EXPECT_EQ(analytics->Count("ad_reward_skillfreespin"), 1);
    EXPECT_TRUE(Shown(kResult));
}

TEST_F(SkillScreenTest, TheFirstVisitsDrawIsFree) {
    Enter(0, /*tutorialPassed=*/false);
    ASSERT_TRUE(Shown(kTutorial));
    // The overlay covers the paid draw.
    std::string why;
    // TapPoint fails when something else would take the tap, and `why` receives the reason. This
    // is how the test sees that the overlay shields the draw button.
    EXPECT_FALSE(TapPoint(kSpin, why));
    const int copies = TotalCopies();
    ASSERT_TRUE(Click(std::string(kTutorial) + "/Panel/BtnFreeDraw"));
    EXPECT_EQ(TotalCopies(), copies + 10);
    // The player came with no coins, so a paid draw would have been refused; ten new copies with
    // the balance still at zero show that nothing was charged.
    EXPECT_EQ(CoinManager::totalCoins(), 0);
    EXPECT_TRUE(SkillManager::tutorialPassed());
    EXPECT_FALSE(Shown(kTutorial));
    EXPECT_TRUE(Shown(kResult));
}

// Summary rows, on their own: the bar from the copies before to the copies after.
TEST_F(SkillScreenTest, SummaryRowsFillTowardTheNewCopiesAndAnnounceALevelUp) {
    struct Case {
        int lvBefore, countBefore, count;
        std::string progress, level;
        bool max, lvUpText;
    };
    // A row ends on the bar it filled: 9 to 10 copies reads 10/10 at level 2, not 0/10 as in the
    // grid. Going from 88 to 91 passes 90 and so reaches the maximum with a level-up, while 95 to
    // 96 starts there and announces nothing.
    const Case cases[] = {
        {1, 9, 10, "10/10", "2", false, true},
        {1, 3, 5, "5/10", "1", false, false},
        {9, 88, 91, "MAX", "10", true, true},
        {10, 95, 96, "MAX", "10", true, false},
    };
    Enter(0);
    SkillInfo& info = *SkillManager::GetSkillInfo(1001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countBefore);
        auto& row = gameplay::UI_SkillUpBar::Create(engine::GameObject::Find(kScreen)->transform(), 900);
        // The record is built by hand, so the row works from these before and after counts, and
        // the skill's own count is left alone.
        SkillInfo::LastUpdatedInfo record{&info, c.lvBefore, c.countBefore, c.count};
        row.SetSkill(record);
        // The bar runs from the old copies to the new ones, so the final texts are read once it
        // has stopped.
        ASSERT_TRUE(RunUntil([&] { return !row.animating(); }, 3));
        EXPECT_EQ(row._txtProgress->text(), c.progress);
        EXPECT_EQ(row._txtLevel->text(), c.level);
        EXPECT_EQ(row._lbMax->activeSelf(), c.max);
        // At the maximum the level's parent object is hidden in favour of the MAX label, though
        // the text inside it still reads 10.
        EXPECT_EQ(row._txtLevel->transform().parent()->gameObject().activeSelf(), !c.max);
        EXPECT_EQ(row._txtPow->text(), std::to_string(record.pow()));
        EXPECT_EQ(row._txtLvUp->gameObject().activeSelf(), c.lvUpText);
        if (c.lvUpText) {
            EXPECT_EQ(row._txtLvUp->text(),
                      "Pow +" + std::to_string(record.pow() - record.pow_before()) + "\nCooldown -5%");
        }
        // Removes the row before the next case creates its own under the same parent; the
        // reference must not be used after this.
        engine::Destroy(&row.gameObject());
    }
}

}  // namespace
}  // namespace lobby_test
