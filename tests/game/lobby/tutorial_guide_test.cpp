// A new player's first run with the real HUD: the tutorial battle, the first ranked battle, and
// the guide's pointers from its ranking screen to the lobby, the stats screen and the skill screen.
#include "engine/core/time.hpp"
#include "game/fighter/player_control.hpp"
#include "game/hud/tutorial_screen.hpp"
#include "game/hud/ui_ranking_screen.hpp"
#include "game/hud/ui_reward_popup_on_battle_end.hpp"
#include "game/lobby/game_tutorial_guide.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/progress/stat_manager.hpp"
#include "tests/game/lobby/lobby_fixture.hpp"

namespace lobby_test {
namespace {

using gameplay::GameTutorialGuide;
using gameplay::LobbyNames;
using Step = GameTutorialGuide::Step;

class TutorialGuideTest : public LobbyTest {
protected:
    static GameTutorialGuide* guide() { return GameTutorialGuide::Instance; }
    static bool PointerShown(Step step) { return guide() && guide()->StepShown(step); }

    // Steps frames until `done`, answering what a battle puts up on the way (the skill clip, the
    // result popup), and notes whether the lobby pointer ever showed.
    bool Play(const std::function<bool()>& done, float seconds) {
        return RunUntil([&] {
            if (PointerShown(Step::GotoLobby) && gameplay::GamePlay::isTutorial()) lobbyPointerInTutorial = true;
            if (auto* clip = Find<gameplay::TutorialScreen>()) clip->OnClose();
            if (auto* popup = Find<gameplay::UI_RewardPopupOnBattleEnd>(); popup && popup->_rewardPanel &&
                                                                          popup->_rewardPanel->activeInHierarchy())
                popup->OnNoThanks();
            return done();
        }, seconds);
    }
    void Win() {
        std::vector<engine::Ref<gameplay::Player>> rivals;
        for (int i = 1; i < battle()->playerCount(); ++i) rivals.emplace_back(fighter(i));
        for (auto& r : rivals) {
            while (r && r->state().lifes() > 0) {
                const int before = r->state().lifes();
                r->rb()->SetPosition({30, 5, 0});
                ASSERT_TRUE(Play([&] { return !r || r->state().lifes() < before; }, 5));
                if (r && r->state().lifes() > 0) {
                    ASSERT_TRUE(Play([&] { return !r || !r->IsOut; }, 5));
                }
            }
        }
        ASSERT_TRUE(Play([] { return battle()->isGameOver(); }, 5));
    }
    bool lobbyPointerInTutorial = false;
};

TEST_F(TutorialGuideTest, ANewPlayerIsLedFromTheFirstRankingScreenThroughStatsToSkillsAndTheGuideThenGoes) {
    mediation->rewardedReady = false;  // no pre-battle god-mode offer holds the battles
    gameplay::GameSetupOptions options = gameplay::DefaultGameSetup(SharedSounds());
    Launch(options);
    ASSERT_TRUE(Play([this] { return CountLines("[gameplay] countdown GO!") == 1; }, 30));
    ASSERT_TRUE(gameplay::GamePlay::isTutorial());
    ASSERT_NE(guide(), nullptr) << "the guide comes with the first battle";
    Win();
    // On to the first ranked battle; the tutorial battle never points to the lobby.
    ASSERT_TRUE(Play([this] { return !gameplay::GamePlay::isTutorial() && CountLines("[gameplay] countdown GO!") == 2; }, 30));
    EXPECT_FALSE(lobbyPointerInTutorial);
    ASSERT_NE(guide(), nullptr) << "it survived the scene change";
    Win();

    ASSERT_TRUE(Play([] { return Find<gameplay::utils::UI_RankingScreen>() != nullptr; }, 10));
    const double openedAt = engine::Time::realtimeSinceStartup();
    Frames(2);
    EXPECT_TRUE(guide()->_isBlockTouch()) << "touches are swallowed while the guide waits";
    {
        // The ranking screen's own lobby button does not take the tap meanwhile.
        engine::GameObject* lobbyButton = Child(Find<gameplay::utils::UI_RankingScreen>()->gameObject(), "BtnLobby");
        ASSERT_NE(lobbyButton, nullptr);
        engine::UISystem::ForceLayout();
        engine::Vector3 c[4];
        lobbyButton->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        engine::GameObject* top = engine::EventSystem::RaycastTop({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->name(), "BlockTouch");
    }
    std::string why;
    ASSERT_TRUE(RunUntil([] { return PointerShown(Step::GotoLobby); }, 4));
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - openedAt, 2.0, 0.1);
    EXPECT_FALSE(guide()->_isBlockTouch());
    ASSERT_TRUE(Click(std::string(GameTutorialGuide::kName) + "/GoLobby"));
    ASSERT_TRUE(RunUntilScene("Lobby"));

    // The lobby: half a second of blocked touches, then the stats tab is pointed at.
    ASSERT_TRUE(RunUntil([] { return lobby() && guide()->_isBlockTouch(); }, 2));
    ASSERT_TRUE(RunUntil([] { return PointerShown(Step::GotoStats); }, 2));
    Frames(2);
    EXPECT_FALSE(lobby()->playerControl()->gameObject().activeSelf()) << "the fighter waits";
    // A detour to the shop: the pointer waits unseen while its tab is covered, then comes back.
    const std::string goStats = std::string(GameTutorialGuide::kName) + "/GoStats";
    ASSERT_TRUE(Click(LobbyNames::kPathShop));
    Frames(2);
    EXPECT_FALSE(TapPoint(goStats, why)) << "no pointer over the shop";
    ASSERT_TRUE(Click("LobbyUI/Screens/Shop/TopBar/BtnClose"));
    ASSERT_TRUE(RunUntil([] { return Shown(LobbyNames::kPathTabs); }, 1));
    Frames(2);
    ASSERT_TRUE(Click(goStats));
    EXPECT_TRUE(Shown("LobbyUI/Screens/StatsScreen"));
    EXPECT_FALSE(PointerShown(Step::GotoStats));
    Frames(60);
    EXPECT_FALSE(PointerShown(Step::CloseStatsScreen)) << "not before the free upgrade";
    ASSERT_TRUE(Click("LobbyUI/Screens/StatsScreen/Bars/AttackBar/Panel/BtnUpgrade"));  // free the first time
    ASSERT_TRUE(gameplay::StatManager::tutorialPassed());
    ASSERT_TRUE(RunUntil([] { return PointerShown(Step::CloseStatsScreen); }, 2));
    ASSERT_TRUE(Click(std::string(GameTutorialGuide::kName) + "/CloseStats"));
    EXPECT_FALSE(Shown("LobbyUI/Screens/StatsScreen"));
    ASSERT_TRUE(RunUntil([] { return PointerShown(Step::GotoSkill); }, 2));
    EXPECT_EQ(lobby()->state(), gameplay::GameLobby::State::Lobby);
    ASSERT_TRUE(Click(std::string(GameTutorialGuide::kName) + "/GoSkill"));
    EXPECT_EQ(lobby()->state(), gameplay::GameLobby::State::Skill);
    EXPECT_TRUE(Shown("LobbyUI/Screens/SkillScreen"));

    // Back from the skill screen: the shop hint, over the lobby and letting taps through.
    ASSERT_TRUE(Click("LobbyUI/Screens/SkillScreen/tutorial/Panel/BtnFreeDraw"));
    FinishSkillDraw();
    ASSERT_TRUE(Click("LobbyUI/Screens/SkillScreen/TopBar/BtnBack"));
    ASSERT_TRUE(RunUntil([] { return Shown("LobbyUI/CheckShopBubble"); }, 2));
    EXPECT_TRUE(TapPoint(LobbyNames::kPathShop, why)) << why;

    // The next scene change finds the stats tutorial passed: the guide is gone.
    ASSERT_TRUE(Click(LobbyNames::kPathPlay));
    ASSERT_TRUE(RunUntilScene("GamePlay"));
    Frames(2);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_EQ(engine::GameObject::Find(GameTutorialGuide::kName), nullptr);
}

TEST_F(TutorialGuideTest, AGuideGoesAtTheNextSceneChangeOnceTheStatsTutorialIsPassed) {
    gameplay::GameSetupOptions options = gameplay::DefaultGameSetup(SharedSounds());
    Launch(options);
    ASSERT_TRUE(Play([] { return battle() && battle()->isPlay(); }, 30));
    ASSERT_NE(guide(), nullptr);
    // Passed through the stats screen alone (the skill tutorial still ahead).
    gameplay::StatManager::SetTutorialPassed(true);
    gameplay::GameManager::Instance->GoToLobby();
    ASSERT_TRUE(RunUntilScene("Lobby"));
    Frames(2);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(gameplay::SkillManager::tutorialPassed());
}

}  // namespace
}  // namespace lobby_test
