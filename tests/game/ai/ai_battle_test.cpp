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
#include "game/ports/battle_port.hpp"
#include "game/ports/skill_port.hpp"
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

using namespace gameplay;

namespace {

class AIBattleTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        engine::SceneManager::Reset();
        engine::RoutineScheduler::Clear();
        engine::Time::Reset();
        engine::Time::SetTimeScale(1);
        engine::MainThread::Drain();
        engine::Input::Reset();
        engine::Prefabs::Clear();
        engine::RenderSettings::Reset();
        engine::Random::InitState(4242 + static_cast<std::uint64_t>(GetParam()));
        engine::Resources::SetRoots({SB_ASSETS_DIR});
        engine::Prefs::Use(nullptr);
        _dir = std::filesystem::temp_directory_path() / ("sb_ai_battle_" + std::to_string(GetParam()));
        std::filesystem::remove_all(_dir);
        ASSERT_TRUE(engine::DataFolder::Set(_dir));
        RankManager::ResetState();
        CoinManager::ResetState();
        StatManager::ResetState();
        SkillManager::ResetState();
        PlayerInfo::ResetState();
        GamePlayManager::ResetState();
        BattlePort::Reset();
        SkillPort::Reset();
        player::PlayerEvent::ClearAllEvents();
        IDamage::onGotDamage.Clear();
        SkillManager::Load();

        app = std::make_unique<engine::Application>(engine::Application::Options{true, kDt, 60});
        engine::PhysicsWorld::Instance().Reset();
        app->AddSystem(engine::PhysicsWorld::Instance());
        audio = std::make_unique<engine::NullAudioSystem>();
        engine::AudioSystem::Set(audio.get());
        app->AddSystem(*audio);

        SkillModule::Register();
        AIModule::Register();
        InstallSkillPort();
        InstallBattlePort();
        _logToken = engine::Log::onLine().Add([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override {
        engine::Log::onLine().Remove(_logToken);
        engine::SceneManager::Reset();
        engine::RoutineScheduler::Clear();
        engine::MainThread::Drain();
        engine::PhysicsWorld::Instance().Reset();
        player::PlayerEvent::ClearAllEvents();
        IDamage::onGotDamage.Clear();
        BattlePort::Reset();
        SkillPort::Reset();
        engine::Prefabs::Clear();
        app.reset();
        engine::AudioSystem::Set(nullptr);
        audio.reset();
        engine::DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds / kDt);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            app->StepFrame(kDt);
        }
        return done();
    }

    static constexpr float kDt = 1.0f / 60.0f;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::NullAudioSystem> audio;
    std::vector<std::string> errors;

private:
    std::filesystem::path _dir;
    engine::Event<engine::LogLevel, std::string_view>::Token _logToken = 0;
};

TEST_P(AIBattleTest, FourComputerFightersWithSkillsFightToAWinnerWithinMinutes) {
    const int league = GetParam();
    GamePlayManager::SetFreePlayMode(league);
    GamePlayManager::SetGamePlay(GamePlayManager::PlayMode::FreePlay, 4, true, false);
    GamePlayManager::hasCountdown = false;
    GamePlayManager::godmodeCount = 0;  // the offer goes at once: the headless interface has no ad
    int skillUses = 0, hits = 0, outs = 0;
    player::PlayerEvent::UseSkill.Add([&] { ++skillUses; });
    player::PlayerEvent::AttackHit.Add([&](float, bool) { ++hits; });
    player::PlayerEvent::OnOut.Add([&] { ++outs; });

    engine::SceneManager::Register("GamePlay", 2, [](engine::Scene& s) { BuildGamePlayScene(s); });
    engine::SceneManager::LoadScene("GamePlay");
    ASSERT_TRUE(RunUntil([] { return GamePlay::Instance && GamePlay::Instance->isPlay(); }, 10));
    GamePlay& battle = *GamePlay::Instance;
    ASSERT_EQ(battle.playerCount(), 4);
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
    auto& brain = engine::Instantiate(AIControl::kTemplate)->GetComponent<AIControl>()[0];
    brain.InitPlayer(&you);
    brain.m_responseTime = GamePlayManager::GetAIResponse();
    brain.Play();

    int unforced = 0;  // outs with nobody to credit
    for (int i = 0; i < 4; ++i) {
        Player* f = battle.GetPlayer(i);
        f->event_OnOut.Add([f, &unforced] { unforced += f->state().lastAttackerID < 0 ? 1 : 0; });
    }
    const float limit = 5 * 60;
    ASSERT_TRUE(RunUntil([&] { return battle.isGameOver(); }, limit))
        << "after " << limit << " s: " << hits << " hits, " << outs << " outs, " << skillUses << " skill uses";
    if (battle.isPlayerWin()) EXPECT_EQ(battle.playerCount(), 1) << "every opponent eliminated";
    else EXPECT_TRUE(you.state().isDead()) << "or the player's fighter ran out of lives";
    EXPECT_GT(hits, 0);
    EXPECT_GT(skillUses, 0);
    EXPECT_LT(battle.playTime(), limit);
    for (const auto& e : errors) ADD_FAILURE() << e;
    engine::Log::Info("league {}: {} s, {} hits, {} outs ({} unforced), {} skill uses, player {}", league,
                      battle.playTime(), hits, outs, unforced, skillUses, battle.isPlayerWin() ? "won" : "lost");
}

INSTANTIATE_TEST_SUITE_P(Leagues, AIBattleTest, ::testing::Values(1, 4, 7, 10));

}  // namespace
