// Whole battles from the launch of the game to the payout and the next scene.
#include <algorithm>

#include "game/fighter/player_equipment.hpp"
#include "game/stage/game_stage.hpp"
#include "tests/scenarios/scenario_fixture.hpp"

namespace scenario {
namespace {

using gameplay::GamePlayManager;
using gameplay::Player;

// The opponents' controllers as the battle set them up; they do nothing (no AI module here).
struct MadeAI {
    std::string name;
    bool canUseSkill;
    float response;
};
class StandInAI : public engine::Component {};

void RecordAI(std::vector<MadeAI>& made) {
    gameplay::BattlePort battlePort;
    battlePort.createAI = [&made](Player&, const std::string& name, bool skill, float response) {
        made.push_back({name, skill, response});
        gameplay::AIHandle h;
        h.control = &engine::GameObject::Create(name).AddComponent<StandInAI>();
        return h;
    };
    gameplay::BattlePort::Install(std::move(battlePort));
}

TEST_F(GameRun, TheFirstRunIsATutorialAgainstTutorWhoStandsOnTheNextSlotAndNeverUsesSkills) {
    std::vector<MadeAI> made;
    RecordAI(made);
    const int coinsBefore = gameplay::CoinManager::kStartCoins;
    Launch();
    ASSERT_TRUE(RunUntilBattle(20));
    EXPECT_TRUE(GamePlayManager::isTutorial);
    ASSERT_EQ(battle()->playerCount(), 2);
    EXPECT_FALSE(Logged("godmode ")) << "no god-mode offer in the tutorial";
    EXPECT_TRUE(Logged("[gameplay] hud: AI1 as \"Tutor\""));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(made[0].canUseSkill);
    EXPECT_FLOAT_EQ(made[0].response, 5);
    EXPECT_EQ(fighter(1)->playerEquipment()->head, nullptr) << "no head item for the tutor";

    // No shuffle: the player on start point 0, the tutor on start point 1.
    auto& points = gameplay::GameStage::Instance->_startPoints;
    ASSERT_GE(points.size(), 2u);
    EXPECT_NEAR(fighter(0)->transform().position().x, points[0].x, 0.05f);
    EXPECT_NEAR(fighter(1)->transform().position().x, points[1].x, 0.05f);

    // The tutor's first out brings the skill clip 3 s later, with the game paused while it is up.
    Player& tutor = *fighter(1);
    float pausedAt = -1;
    ThrowOut(tutor);
    Frames(1);
    const double outAt = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] {
        if (engine::Time::timeScale() == 0 && pausedAt < 0) pausedAt = engine::Time::time();
        return Logged("[gameplay] hud: skill tutorial");
    }, 4));
    EXPECT_NEAR(engine::Time::time() - outAt, 3.0, 0.05);
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1) << "closing the clip resumes the game";
    EXPECT_FALSE(tutor.IsOut);

    KnockOut(tutor, 2);
    EXPECT_TRUE(battle()->isGameOver());
    EXPECT_TRUE(battle()->isPlayerWin());
    EXPECT_TRUE(Logged("[gameplay] hud: YOU WIN"));
    EXPECT_EQ(GamePlayManager::battleCoinsAmount, 0) << "the tutorial pays nothing";

    // 2 s later the first ranked battle begins, against four.
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Loading"; }, 3));
    ASSERT_TRUE(RunUntilBattle(20));
    EXPECT_FALSE(GamePlayManager::isTutorial);
    EXPECT_EQ(GamePlayManager::rankedPlayCount, 1);
    EXPECT_EQ(battle()->playerCount(), 4);
    EXPECT_EQ(gameplay::CoinManager::totalCoins(), coinsBefore);
}

// A 59.5 s win in league 3 with 300 damage dealt and 2 lives left: 10 + 12 + 6 = 28 rank points,
// and the player wins in the frame the last three lives are lost.
TEST_F(GameRun, FourFighterWinInTheFrameAllThreeOpponentsLoseTheirLastLifeAndItsPayout) {
    ReturningPlayer(3);
    Launch();
    ASSERT_TRUE(RunUntilBattle(30));
    ASSERT_EQ(battle()->playerCount(), 4);
    const int coinsBefore = gameplay::CoinManager::totalCoins();
    const int pointsBefore = gameplay::RankManager::youRankPoints;
    const float released = engine::Time::time();

    // Without AI the fighters stand where they landed, and league 3 electrifies platforms: they
    // are kept invulnerable between the scripted outs, so only the test takes their lives.
    Player* all[4] = {fighter(0), fighter(1), fighter(2), fighter(3)};
    auto guard = [&](bool on) {
        for (Player* p : all) p->state().isGod = on;
    };
    guard(true);
    for (int i = 1; i <= 3; ++i) {
        all[i]->state().isGod = false;
        KnockOut(*all[i], 2);
        all[i]->state().isGod = true;
    }
    all[0]->state().isGod = false;
    KnockOut(*all[0], 1);
    all[0]->state().isGod = true;
    ASSERT_TRUE(RunUntil([&] { return engine::Time::time() - released >= 59.5f - kDt; }, 60));
    ASSERT_TRUE(RunUntil([&] { return !all[0]->IsOut && !all[1]->IsOut && !all[2]->IsOut && !all[3]->IsOut; }, 3));
    guard(false);
    ASSERT_EQ(all[0]->state().lifes(), 2);
    for (int i = 1; i <= 3; ++i) ASSERT_EQ(all[i]->state().lifes(), 1);
    fighter(0)->state().totalDamageDealt = 300;
    ASSERT_FALSE(battle()->isGameOver());

    for (int i = 1; i <= 3; ++i) ThrowOut(*all[i]);
    Frames(1);
    EXPECT_EQ(battle()->killCount(), 3);
    EXPECT_TRUE(battle()->isGameOver()) << "in that frame";
    EXPECT_TRUE(battle()->isPlayerWin());
    EXPECT_EQ(battle()->playerCount(), 1);
    EXPECT_EQ(GamePlayManager::battlePointsAmount, 28);
    const int combo = fighter(0)->state().maxComboCount();
    EXPECT_EQ(GamePlayManager::battleCoinsAmount, (100 + 2 * combo + 56) * 3);
    EXPECT_EQ(gameplay::PlayerInfo::winCount(), 1);
    auto names = analytics->names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "league03_win"), 1);

    // The popup pays 1.5 s later, the ranking screen takes the points 1.5 s after that.
    ASSERT_TRUE(RunUntil([] { return hud() && hud()->coinsPaid(); }, 3));
    EXPECT_EQ(gameplay::CoinManager::totalCoins(), coinsBefore + GamePlayManager::battleCoinsAmount);
    ASSERT_TRUE(RunUntil([] { return hud()->rankingScreen() != nullptr; }, 3));
    EXPECT_EQ(gameplay::RankManager::youRankPoints, pointsBefore + 28);
    // And from the ranking screen into the next ranked battle.
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Loading"; }, 5));
    ASSERT_TRUE(RunUntilBattle(30));
    EXPECT_EQ(GamePlayManager::rankedPlayCount, 2);
}

// A loss with two opponents left: -5 for each of them. Rank protection, bought on the result
// popup, gives the rank manager 0 while the coins still counted the -10.
class LossWithTwoLeft : public GameRun, public ::testing::WithParamInterface<bool> {};

TEST_P(LossWithTwoLeft, CostsTenRankPointsUnlessProtectedWhileCoinsCountTheTen) {
    const bool protectedLoss = GetParam();
    ReturningPlayer(1);
    Launch();
    ASSERT_TRUE(RunUntilBattle(30));
    const int pointsBefore = gameplay::RankManager::youRankPoints;
    if (protectedLoss) hud()->resultDelay = 1000;  // the test answers the popup itself

    KnockOut(*fighter(3), 3);
    ASSERT_EQ(battle()->playerCount(), 3);
    KnockOut(*fighter(0), 3);
    // No rewarded advertisement: the revive offer is skipped and the battle ends as lost.
    ASSERT_TRUE(RunUntil([] { return battle()->isGameOver(); }, 2));
    EXPECT_FALSE(battle()->isPlayerWin());
    EXPECT_EQ(GamePlayManager::battlePointsAmount, -10);
    const int combo = fighter(0)->state().maxComboCount();
    EXPECT_EQ(GamePlayManager::battleCoinsAmount, 100 + 2 * combo - 10);
    EXPECT_EQ(gameplay::PlayerInfo::loseCount(), 1);
    auto names = analytics->names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "league01_lose"), 1);

    if (protectedLoss) {
        GamePlayManager::useRankProtection = true;
        battle()->ShowSummary();
    }
    ASSERT_TRUE(RunUntil([] { return hud()->rankingScreen() != nullptr; }, 5));
    EXPECT_EQ(gameplay::RankManager::youRankPoints - pointsBefore, protectedLoss ? 0 : -10);
    EXPECT_EQ(GamePlayManager::battleCoinsAmount, 100 + 2 * combo - 10);
}

INSTANTIATE_TEST_SUITE_P(Protection, LossWithTwoLeft, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Protected" : "Unprotected"; });

TEST_F(GameRun, AFreePlayBattlePaysCoinsOnlyAndGoesBackToTheLobby) {
    ReturningPlayer(1);
    Launch();
    ASSERT_TRUE(RunUntilBattle(30));
    // Leave the first ranked battle for a free-play one in league 4.
    battle()->debug_win();
    gameplay::GameManager::Instance->GoToFreePlaylMode(4);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Loading"; }, 5));
    ASSERT_TRUE(RunUntilBattle(30));
    ASSERT_EQ(GamePlayManager::play_mode, GamePlayManager::PlayMode::FreePlay);
    const int pointsBefore = gameplay::RankManager::youRankPoints;
    battle()->debug_win();
    EXPECT_EQ(GamePlayManager::battlePointsAmount, 0);
    EXPECT_EQ(GamePlayManager::battleCoinsAmount, 100 * 4);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Loading"; }, 5)) << "back to the lobby after the popup";
    EXPECT_EQ(gameplay::GameSceneManager::loadSceneName, "Lobby");
    EXPECT_EQ(gameplay::RankManager::youRankPoints, pointsBefore);
}

// Leaving the ranking screen when an interstitial is due shows it first; the next battle loads
// only once it has closed.
TEST_F(GameRun, TheNextBattleWaitsForADueInterstitialToClose) {
    ReturningPlayer(1);
    gameplay::SkillManager::SetTutorialPassed(true);
    gameplay::StatManager::SetTutorialPassed(true);
    Launch();
    ASSERT_TRUE(RunUntilBattle(30));
    mediation->interstitialReady = true;
    GamePlayManager::rankedPlayCount = 4;  // the default timing: every fourth ranked battle
    battle()->debug_win();
    ASSERT_TRUE(RunUntil([] { return hud()->rankingScreen() != nullptr; }, 5));
    ASSERT_TRUE(RunUntil([&] { return mediation->CountCalls("ShowInterstitial") == 1; }, 5));
    Seconds(2);
    EXPECT_EQ(ActiveScene(), "GamePlay") << "still waiting for the ad";
    mediation->interstitial.hidden.Raise("unit", platform::ads::FakeMediation::Info("unit", "INTER"));
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Loading"; }, 2));
    EXPECT_EQ(gameplay::GameSceneManager::loadSceneName, "GamePlay");
}

}  // namespace
}  // namespace scenario
