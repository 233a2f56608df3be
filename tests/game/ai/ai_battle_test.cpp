// Whole battles of four computer fighters with skills, through the real battle controller, stage
// and rules: the player's fighter is driven by an AI controller too, so nobody touches anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "engine/app/application.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/null/null_audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/main_thread.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/prefs.hpp"
#include "engine/io/resources.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/render_settings.hpp"
#include "game/ai/ai_control.hpp"
#include "game/ai/ai_module.hpp"
#include "game/setup/game_ports.hpp"
#include "game/battle/battle_hooks.hpp"
#include "game/battle/game_play.hpp"
#include "game/battle/gameplay_scene.hpp"
#include "game/fighter/fighter_prefab.hpp"
#include "game/fighter/i_damage.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_event.hpp"
#include "game/fighter/player_state.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/progress/progress.hpp"
#include "game/skill/player_skill.hpp"
#include "game/skill/skill_module.hpp"
#include "game/skill/skill_targets.hpp"
#include "tests/support/game_test.hpp"
#include "tests/support/log_capture.hpp"

using namespace gameplay;

namespace {

// Plays a whole four-fighter free-play battle for each league, with the player's fighter handed to
// an AI controller as well, and checks that it ends within five minutes of play with hits, skill
// uses and no logged error. The fixture loads the skills, adds physics and null audio, and
// installs the skill and battle ports before the battle scene is built. The league also shifts the
// random seed: league 4 runs with 4246.
class AIBattleTest : public test_support::GameTest, public ::testing::WithParamInterface<int> {
protected:
    AIBattleTest() : GameTest({.dataPrefix = "ai_battle", .seed = 4242 + static_cast<std::uint64_t>(GetParam())}) {}
    void SetUp() override {
        test_support::GameTest::SetUp();
        SkillManager::Load();
        AddPhysics();
        UseNullAudio(true);
        SkillModule::Register();
        AIModule::Register();
        InstallSkillPort();
        InstallBattlePort();
    }

    test_support::LogCapture log;
};

TEST_P(AIBattleTest, FourComputerFightersWithSkillsFightToAWinnerWithinMinutes) {
    const int league = GetParam();
    GamePlayManager::SetFreePlayMode(league);
    GamePlayManager::SetGamePlay(GamePlayManager::PlayMode::FreePlay, 4, true, false);
    GamePlayManager::hasCountdown = false;
    GamePlayManager::godmodeCount = 0;  // the offer goes at once: the headless interface has no ad
    // The hub's events carry no fighter, so these are totals that cannot be split by who acted.
    int skillUses = 0, hits = 0, outs = 0;
    player::PlayerEvent::UseSkill.Add([&] { ++skillUses; });
    player::PlayerEvent::AttackHit.Add([&](float, bool) { ++hits; });
    player::PlayerEvent::OnOut.Add([&] { ++outs; });

    // The scene is loaded by name, so its builder has to be registered first.
    engine::SceneManager::Register("GamePlay", 2, [](engine::Scene& s) { BuildGamePlayScene(s); });
    engine::SceneManager::LoadScene("GamePlay");
    // Play starts some frames after the load, and Instance may be null until then, so it is tested
    // before it is used.
    ASSERT_TRUE(RunUntil([] { return GamePlay::Instance && GamePlay::Instance->isPlay(); }, 10));
    GamePlay& battle = *GamePlay::Instance;
    ASSERT_EQ(battle.playerCount(), 4);
    // Three controllers for four fighters: the player's own has none until one is bound further
    // down.
    ASSERT_EQ(battle.aiControls().size(), 3u);
    for (int i = 1; i < 4; ++i) {
        auto* skills = dynamic_cast<PlayerSkill*>(battle.GetPlayer(i)->playerSkill());
        ASSERT_NE(skills, nullptr);
        EXPECT_NE(skills->GetSkill(0), nullptr) << "every opponent carries the league's skill";
    }
    Player& you = *battle.YouPlayer();
    auto* yourSkills = dynamic_cast<PlayerSkill*>(you.playerSkill());
    ASSERT_NE(yourSkills, nullptr);
    EXPECT_EQ(yourSkills->GetSkill(1)->id, 1001);
    EXPECT_EQ(yourSkills->GetSkill(2)->id, 1002);

    // The player's fighter, driven like the others: its slot 1 skill goes into slot 0 for the AI.
    yourSkills->SetSlot(0, SkillLibrary::Get(1001), 1);
    // The fighter is bound before Play because a controller without one has nothing to drive. The
    // response time is the one the current setup gives to computer opponents.
    auto& brain = engine::Instantiate(AIControl::kTemplate)->GetComponent<AIControl>()[0];
    brain.InitPlayer(&you);
    brain.m_responseTime = GamePlayManager::GetAIResponse();
    brain.Play();

    int unforced = 0;  // outs with nobody to credit
    for (int i = 0; i < 4; ++i) {
        Player* f = battle.GetPlayer(i);
        // A negative last attacker id means nobody gets the credit. The fighter pointer is
        // captured by value because the loop variable is gone when the event fires; the counter is
        // shared by reference.
        f->event_OnOut.Add([f, &unforced] { unforced += f->state().lastAttackerID < 0 ? 1 : 0; });
    }
    const float limit = 5 * 60;
    ASSERT_TRUE(RunUntil([&] { return battle.isGameOver(); }, limit))
        << "after " << limit << " s: " << hits << " hits, " << outs << " outs, " << skillUses << " skill uses";
    // A win has to leave one fighter in the count; any other ending is accepted only if the
    // player's fighter is dead.
    if (battle.isPlayerWin()) EXPECT_EQ(battle.playerCount(), 1) << "every opponent eliminated";
    else EXPECT_TRUE(you.state().isDead()) << "or the player's fighter ran out of lives";
    EXPECT_GT(hits, 0);
    EXPECT_GT(skillUses, 0);
    EXPECT_LT(battle.playTime(), limit);
    // A battle can reach its end and still have logged errors on the way, so each one fails the
    // test with its own text.
    for (const auto& l : log.lines())
        if (l.level == engine::LogLevel::Error) ADD_FAILURE() << l.text;
    engine::Log::Info("league {}: {} s, {} hits, {} outs ({} unforced), {} skill uses, player {}", league,
                      battle.playTime(), hits, outs, unforced, skillUses, battle.isPlayerWin() ? "won" : "lost");
}

// Each league is a separate test with its own seed, 4243, 4246, 4249 and 4252, so a failure can be
// rerun alone.
INSTANTIATE_TEST_SUITE_P(Leagues, AIBattleTest, ::testing::Values(1, 4, 7, 10));

}  // namespace
