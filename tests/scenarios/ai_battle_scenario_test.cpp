// A ranked battle with the real skill slots and AI opponents: nobody scripts the fight, the
// opponents fight each other and the idle player until the battle ends and pays out.
#include "game/ai/ai_module.hpp"
#include "game/setup/game_ports.hpp"
#include "game/skill/skill_module.hpp"
#include "tests/scenarios/scenario_fixture.hpp"

namespace scenario {
namespace {

TEST_F(GameRun, AnAIBattleRunsFromTheLoadToThePayoutAndOnToTheNextBattle) {
    ReturningPlayer(2);
    Launch();
    gameplay::SkillModule::Register();
    gameplay::AIModule::Register();
    gameplay::InstallSkillPort();
    gameplay::InstallBattlePort();
    ASSERT_TRUE(RunUntilBattle(30));
    ASSERT_EQ(battle()->playerCount(), 4);
    ASSERT_EQ(battle()->aiControls().size(), 3u);
    const int coinsBefore = gameplay::CoinManager::totalCoins();

    // The player only stands there: sooner or later it is thrown out three times.
    ASSERT_TRUE(RunUntil([] { return battle()->isGameOver(); }, 600)) << "the battle ends by itself";
    const bool won = battle()->isPlayerWin();
    EXPECT_TRUE(won || battle()->playerCount() >= 2);
    EXPECT_GT(gameplay::GamePlayManager::battleCoinsAmount, 0);
    EXPECT_EQ(gameplay::PlayerInfo::winCount() + gameplay::PlayerInfo::loseCount(), 1);
    ASSERT_TRUE(RunUntil([] { return hud()->rankingScreen() != nullptr; }, 5));
    // A won battle pays its coins; a lost one, without rank protection, pays none.
    EXPECT_EQ(gameplay::CoinManager::totalCoins() - coinsBefore, won ? gameplay::GamePlayManager::battleCoinsAmount : 0);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Loading"; }, 5));
    ASSERT_TRUE(RunUntilBattle(30));
    EXPECT_EQ(battle()->playerCount(), 4);
}

}  // namespace
}  // namespace scenario
