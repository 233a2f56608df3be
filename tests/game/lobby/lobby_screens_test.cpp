// The lobby's screens as the player opens and closes them: the fighter re-read on the way back,
// the free-play picker (only beaten leagues) and where a free-play battle returns to.
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/battle/game_play.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_control.hpp"
#include "game/fighter/player_equipment.hpp"
#include "game/fighter/player_state.hpp"
#include "game/hud/ui_player_hp_bar.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/hud/ui_reward_popup_on_battle_end.hpp"
#include "game/lobby/ui_free_play_league_selection.hpp"
#include "game/lobby/ui_league_icon.hpp"
#include "game/skill/player_skill.hpp"
#include "game/skill/skill_template_data.hpp"
#include "game/widgets/ui_style.hpp"
#include "engine/ui/ui_image.hpp"
#include "tests/game/lobby/lobby_fixture.hpp"

namespace lobby_test {
namespace {

using namespace gameplay;

// Opens and closes the lobby's screens and checks what passes between them, the fighter and the
// battle scene. Values written to StatManager and PlayerInfo while a screen is open have to reach
// the fighter when the main view returns, and the helpers read them back from the fighter, so a
// stale copy shows up. GamePlayManager::play_mode outlives the change of scene: past the
// tutorials, a finished free-play battle brings the lobby up on the league picker. The picker
// itself is driven by the stored top league.
class LobbyScreensTest : public LobbyTest {
protected:
    // Reads the skill from the fighter, not from PlayerInfo. An empty slot gives -1, and so does a
    // skill component of another type, since the cast then yields null.
    static int SlotSkill(int slot) {
        auto* skills = dynamic_cast<PlayerSkill*>(lobby()->player()->playerSkill());
        const SkillTemplateData* s = skills ? skills->GetSkill(slot) : nullptr;
        return s ? s->id : -1;
    }
    // The id of the head item on the fighter, or -1 for none. PlayerInfo stores 0 for no item, so
    // after SetEqm_head_id(0) this has to read -1.
    static int WornItem() {
        auto* eq = lobby()->player()->playerEquipment();
        return eq && eq->head ? eq->head->id : -1;
    }
    static UI_FreePlayLeagueSelection* Picker() { return lobby() ? lobby()->_freeplaySelection.get() : nullptr; }
    static constexpr const char* kPickerPath = "LobbyUI/Screens/FreePlayLeagueSelection";
    // Cards are named by league number counted from 1, so Card(4) ends in "Content/League4", while
    // the picker's _icons array counts from 0.
    static std::string Card(int league) {
        return std::string(kPickerPath) + "/Panel/Scroll/Viewport/Content/League" + std::to_string(league);
    }
};

TEST_F(LobbyScreensTest, ClosingAnyScreenShowsWhatWasChangedOnItOnTheFighter) {
    struct Case {
        const char* tab;
        const char* close;
    };
    const Case cases[] = {
        {LobbyNames::kPathStats, "LobbyUI/Screens/StatsScreen/TopBar/BtnBack"},
        {LobbyNames::kPathSkill, "LobbyUI/Screens/SkillScreen/TopBar/BtnBack"},
        {LobbyNames::kPathShop, "LobbyUI/Screens/Shop/TopBar/BtnClose"},
    };
    // Past both first-visit tutorials, so every screen shows its way back.
    engine::Prefs::SetInt("stat_tutorialPassed", 1);
    engine::Prefs::SetInt("skill_tutorialPassed", 1);
    // The ids put into slot 1 below then all belong to unlocked skills.
    SkillManager::UnlockAllSkills();
    EnterLobby();
    // The starting values differ from those the first round writes, 1004 in slot 1 and head item
    // 1001, so a lobby that re-read nothing would fail at once.
    ASSERT_EQ(SlotSkill(1), 1001);
    ASSERT_EQ(WornItem(), -1);
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(Click(c.tab));
        ASSERT_FALSE(Shown(LobbyNames::kPathTabs));
        EXPECT_FALSE(Shown(LobbyNames::kPathSkillButtons));
        EXPECT_FALSE(Shown(LobbyNames::kPathLoginBonus)) << "the calendar goes with the tabs too";
        // What a screen changes: a stat level, the skill in slot 1, the head item worn, the colour.
        StatManager::lvAttack += 2;
        // The values are written straight to the shared state while the screen is open, and they
        // differ in each round: skills 1004, 1005 and 1006, head items 1001, 1002 and 1003, red 0,
        // 0.1 and 0.2. A value left over from the previous round therefore cannot pass.
        PlayerInfo::SetSkill_slot1(1004 + round);
        PlayerInfo::SetEqm_head_id(1001 + round);
        PlayerInfo::color = Color(0.1f * static_cast<float>(round), 0.8f, 0.3f, 1);
        ++round;
        ASSERT_TRUE(Click(c.close));
        ASSERT_TRUE(RunUntil([] { return Shown(LobbyNames::kPathTabs); }, 1));
        EXPECT_TRUE(Shown(LobbyNames::kPathSkillButtons));
        EXPECT_TRUE(Shown(LobbyNames::kPathLoginBonus));
        ASSERT_TRUE(lobby()->ui_playerHPBar && lobby()->ui_playerHPBar->_greenBar);
        const engine::Color bar = lobby()->ui_playerHPBar->_greenBar->color();
        // PlayerInfo keeps the colour as a vector, with red in x and green in y.
        EXPECT_FLOAT_EQ(bar.r, PlayerInfo::color.x);
        EXPECT_FLOAT_EQ(bar.g, PlayerInfo::color.y);
        EXPECT_FLOAT_EQ(lobby()->player()->state().stats_attackPoints, StatManager::GetPlayerStat().attack);
        EXPECT_EQ(SlotSkill(1), PlayerInfo::skill_slot1());
        EXPECT_EQ(WornItem(), PlayerInfo::eqm_head_id());
        // Slot 0 is not chosen by the player: it carries the skill of the worn head item, so
        // changing the item has to change this slot as well.
        EXPECT_EQ(SlotSkill(0), Equipment::GetEquipment(WornItem())->_skill);
        EXPECT_TRUE(lobby()->playerControl()->gameObject().activeSelf());
        EXPECT_EQ(lobby()->state(), GameLobby::State::Lobby);
    }
    // Taking the item off takes its skill away too.
    ASSERT_NE(SlotSkill(0), -1);
    ASSERT_TRUE(Click(LobbyNames::kPathShop));
    // 0 takes the item off. The check above made sure that slot 0 was filled, so the -1 read
    // afterwards is a real change.
    PlayerInfo::SetEqm_head_id(0);
    ASSERT_TRUE(Click("LobbyUI/Screens/Shop/TopBar/BtnClose"));
    ASSERT_TRUE(RunUntil([] { return Shown(LobbyNames::kPathTabs); }, 1));
    EXPECT_EQ(WornItem(), -1);
    EXPECT_EQ(SlotSkill(0), -1);
}

TEST_F(LobbyScreensTest, ThePickerOffersOnlyBeatenLeaguesAndStartsOneFreePlayBattle) {
    // The player has beaten league 3 and is now in league 4, so 4 is the first locked card: being
    // in a league is not enough to replay it.
    engine::Prefs::SetInt("you_top_league", 3);
    engine::Prefs::SetInt("you_league", 4);
    EnterLobby();
    EXPECT_FALSE(Shown(kPickerPath)) << "a ranked player starts on the main view";
    ASSERT_TRUE(Click(LobbyNames::kPathFreePlay));
    ASSERT_TRUE(Shown(kPickerPath));
    // The state is already Play with the picker open, before a league is chosen and with no battle
    // loading.
    EXPECT_EQ(lobby()->state(), GameLobby::State::Play);
    // Held as a Ref because the picker goes away with the lobby scene, and the second pick below
    // tests whether it is still there.
    engine::Ref<UI_FreePlayLeagueSelection> picker = Picker();
    ASSERT_EQ(picker->_icons.size(), 10u);
    for (int league = 1; league <= 10; ++league) {
        SCOPED_TRACE(league);
        UI_LeagueIcon& icon = *picker->_icons[league - 1];
        auto* button = icon.GetComponent<engine::Button>();
        if (league <= 3) {
            EXPECT_EQ(icon.txtName->text(), RankManager::GetLeagueName(league) + "\nLeague");
            EXPECT_TRUE(button->interactable());
        } else {
            EXPECT_EQ(icon.txtName->text(), "????");
            EXPECT_FALSE(button->interactable());
        }
    }
    // A locked card takes the tap and does nothing; a beaten one starts the battle, once.
    ASSERT_TRUE(Click(Card(4)));
    // Click reports success when the card receives the pointer, even if its button is not
    // interactable, so the load count is what proves that nothing started.
    EXPECT_EQ(StartLoads("GamePlay"), 0);
    ASSERT_TRUE(Click(Card(2), 0));
    // The second pick asks for league 3, so play_league() staying at 2 at the end shows that the
    // first choice holds.
    if (picker) picker->OnSelect(3);  // a second pick before the scene goes (if it has not yet)
    ASSERT_TRUE(RunUntilScene("GamePlay", 10));
    EXPECT_EQ(StartLoads("GamePlay"), 1);
    EXPECT_EQ(GamePlayManager::play_mode, GamePlayManager::PlayMode::FreePlay);
    EXPECT_EQ(GamePlayManager::play_league(), 2);
}

TEST_F(LobbyScreensTest, AFreePlayBattleEndsBackInTheLobbyOnThePicker) {
    engine::Prefs::SetInt("you_top_league", 3);
    engine::Prefs::SetInt("you_league", 4);
    mediation->rewardedReady = false;  // no god-mode offer before the fight, no wheel after it
    EnterLobby();
    ASSERT_TRUE(Click(LobbyNames::kPathFreePlay));
    ASSERT_TRUE(Click(Card(3), 0));
    ASSERT_TRUE(RunUntil([] { return battle() && battle()->isPlay(); }, 20));
    WinBattle();
    ASSERT_TRUE(RunUntil([] { return Find<UI_RewardPopupOnBattleEnd>() != nullptr; }, 8));
    Find<UI_RewardPopupOnBattleEnd>()->OnNoThanks();
    ASSERT_TRUE(RunUntilScene("Lobby", 15));
    // The scene can be loaded before the picker is up, so the picker is awaited separately.
    ASSERT_TRUE(RunUntil([] { return lobby() && Shown(kPickerPath); }, 3)) << "landed on the main view";
    EXPECT_EQ(lobby()->state(), GameLobby::State::Play);
    // Landing on the picker has to leave the fighter switched off, just as a screen opened by hand
    // does.
    EXPECT_FALSE(lobby()->playerControl()->gameObject().activeSelf());
    // Back from the picker to the main view.
    ASSERT_TRUE(Click(std::string(kPickerPath) + "/Panel/BtnBack"));
    ASSERT_TRUE(RunUntil([] { return lobby()->state() == GameLobby::State::Lobby; }, 1));
    EXPECT_TRUE(lobby()->playerControl()->gameObject().activeSelf());
}

TEST_F(LobbyScreensTest, AMissingLeagueIconIsAPlainDiscReportedOnce) {
    // The source tree holds the icons as SVG only; without the build's pictures every one is missing.
    engine::Prefs::SetInt("you_top_league", 1);
    EnterLobby();
    // The picker is opened twice, because a second opening asks for the same pictures again and
    // must not log them again.
    for (int open = 0; open < 2; ++open) {
        ASSERT_TRUE(Click(LobbyNames::kPathFreePlay));
        ASSERT_TRUE(Click(std::string(kPickerPath) + "/Panel/BtnBack"));
    }
    EXPECT_EQ(CountLines("[lobby] no league icon at \"League Icons/rank01\""), 1);
    // Rank 10 is a locked card here, since league 1 alone is beaten, so locked cards look for
    // their picture too.
    EXPECT_EQ(CountLines("[lobby] no league icon at \"League Icons/rank10\""), 1);
    EXPECT_EQ(Picker()->_icons[0]->icon->sprite(), UIStyle::Disc());
}

TEST_F(LobbyScreensTest, DuringTheTutorialAFreePlayReturnStaysOnTheMainView) {
    // EnterLobby reads this flag, so it has to be cleared first; neither tutorial is then marked
    // as passed.
    pastTutorial = false;
    // Puts the lobby in the position of a return from free play without having to fight the
    // battle.
    GamePlayManager::play_mode = GamePlayManager::PlayMode::FreePlay;
    EnterLobby();
    // The check is that something does not happen, so the picker is given 30 frames in which it
    // could still open.
    Frames(30);
    EXPECT_FALSE(Shown(kPickerPath));
    EXPECT_EQ(lobby()->state(), GameLobby::State::Lobby);
}

}  // namespace
}  // namespace lobby_test
