#pragma once
// Whole runs of the game, headless and stepped: a phone that is online with scripted services, an
// in-memory profile the test may fill first, a fixed clock and seed, physics, a silent audio
// device, and the game's scenes registered as the application registers them, with the battle
// scene's content and the headless battle interface. Tests drive the fighters by direct calls
// (throwing them out of the arena) where a person would fight.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/audio/builtin_sounds.hpp"
#include "engine/audio/null/null_audio_system.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/clock.hpp"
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
#include "engine/physics/rigidbody.hpp"
#include "engine/render/render_settings.hpp"
#include "game/battle/battle_hooks.hpp"
#include "game/battle/game_play.hpp"
#include "game/battle/gameplay_scene.hpp"
#include "game/battle/headless_battle_ui.hpp"
#include "game/fighter/fighter_prefab.hpp"
#include "game/fighter/i_damage.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_event.hpp"
#include "game/fighter/player_state.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/flow/game_scene_manager.hpp"
#include "game/scenes/game_setup.hpp"
#include "game/progress/progress.hpp"
#include "game/services/adz.hpp"
#include "game/services/firebase_event_manager.hpp"
#include "game/services/firebase_utils.hpp"
#include "game/services/game_notification.hpp"
#include "game/services/remote_config_value.hpp"
#include "platform/ads/fake/fake_mediation.hpp"
#include "platform/analytics/fake/fake_analytics.hpp"
#include "platform/notifications/fake/fake_notifications.hpp"
#include "platform/reachability/reachability.hpp"
#include "platform/remote_config/fake/fake_remote_config.hpp"
#include "platform/services.hpp"

namespace scenario {

class GameRun : public ::testing::Test {
protected:
    static std::shared_ptr<engine::SoundBank> Sounds() {
        static std::shared_ptr<engine::SoundBank> bank = [] {
            auto b = std::make_shared<engine::SoundBank>();
            engine::AddBuiltinSounds(*b);
            return b;
        }();
        return bank;
    }

    void SetUp() override {
        engine::SceneManager::Reset();
        engine::RoutineScheduler::Clear();
        engine::Time::Reset();
        engine::Time::SetTimeScale(1);
        engine::MainThread::Drain();
        engine::Input::Reset();
        engine::Prefabs::Clear();
        engine::RenderSettings::Reset();
        engine::Prefs::Use(nullptr);
        engine::Resources::SetRoots({SB_ASSETS_DIR});
        dir = std::filesystem::temp_directory_path() /
              ("sb_scenario_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(engine::DataFolder::Set(dir));
        engine::Random::InitState(20240612);
        engine::Clock::Set(engine::DateTime::FromParts(2024, 6, 12, 10, 0, 0));

        gameplay::RankManager::ResetState();
        gameplay::CoinManager::ResetState();
        gameplay::StatManager::ResetState();
        gameplay::SkillManager::ResetState();
        gameplay::DailyRewardManager::ResetState();
        gameplay::PlayerInfo::ResetState();
        gameplay::ProgressHooks::Reset();
        gameplay::Equipment::ClearCache();
        gameplay::GamePlayManager::ResetState();
        gameplay::GameSceneManager::ResetState();
        gameplay::GameManager::ResetState();
        gameplay::BattleHooks::Reset();
        gameplay::FighterPrefab::addSkillComponent = nullptr;
        gameplay::player::PlayerEvent::ClearAllEvents();
        gameplay::IDamage::onGotDamage.Clear();
        orvane::firebase::FirebaseUtils::Reset();
        orvane::firebase::FirebaseEventManager::Reset();
        orvane::firebase::RemoteConfigValue::Reset();
        gameplay::utils::GameNotification::Reset();
        orvane::adz::Adz::ResetStatics();

        platform::ServiceSet set;
        mediation = std::make_shared<platform::ads::FakeMediation>();
        mediation->initialized = true;
        analytics = std::make_shared<platform::analytics::FakeAnalytics>();
        set.mediation = mediation;
        set.analytics = analytics;
        set.remoteConfig = std::make_shared<platform::remote_config::FakeRemoteConfig>();
        set.notifications = std::make_shared<platform::notifications::FakeNotifications>();
        set.reachability = std::make_shared<platform::reachability::FakeReachability>();
        platform::Services::Install(set);

        app = std::make_unique<engine::Application>(engine::Application::Options{true, kDt, 60});
        engine::PhysicsWorld::Instance().Reset();
        app->AddSystem(engine::PhysicsWorld::Instance());
        audio = std::make_unique<engine::NullAudioSystem>();
        engine::AudioSystem::Set(audio.get());
        app->AddSystem(*audio);

        _logToken = engine::Log::onLine().Add([this](engine::LogLevel, std::string_view text) {
            lines.push_back(std::string(text));
        });
    }

    void TearDown() override {
        engine::Log::onLine().Remove(_logToken);
        engine::SceneManager::Reset();
        engine::RoutineScheduler::Clear();
        engine::MainThread::Drain();
        engine::PhysicsWorld::Instance().Reset();
        gameplay::GameSceneManager::ResetState();
        gameplay::BattleHooks::Reset();
        gameplay::FighterPrefab::addSkillComponent = nullptr;
        gameplay::player::PlayerEvent::ClearAllEvents();
        engine::Prefabs::Clear();
        app.reset();
        engine::AudioSystem::Set(nullptr);
        audio.reset();
        platform::Services::Reset();
        engine::Time::SetTimeScale(1);
        engine::Clock::Reset();
        engine::DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Registers the game with the battle's content and opens the first scene.
    void Launch() {
        gameplay::GameSetupOptions setup;
        setup.sounds = Sounds();
        setup.gamePlayContent = [](engine::Scene& s) {
            gameplay::BattleSceneOptions o;
            o.sounds = Sounds();
            gameplay::BuildGamePlayScene(s, o);
        };
        setup.waitForOpponentsContent = gameplay::BuildWaitForOpponentsPanel;
        gameplay::RegisterGame(setup);
        engine::SceneManager::LoadScene(gameplay::kFirstSceneName);
    }
    // A returning player in `league` (the first run is the tutorial).
    static void ReturningPlayer(int league) {
        engine::Prefs::SetInt("playCount", 3);
        engine::Prefs::SetInt("you_league", league);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->StepFrame(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    bool RunUntil(const std::function<bool()>& done, float seconds = 30) {
        const int frames = static_cast<int>(seconds / kDt);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            app->StepFrame(kDt);
        }
        return done();
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
    // Runs until a battle scene is up and its fighters are released.
    bool RunUntilBattle(float seconds = 30) {
        return RunUntil([] { return ActiveScene() == "GamePlay" && battle() && battle()->isPlay(); }, seconds);
    }

    static gameplay::GamePlay* battle() { return gameplay::GamePlay::Instance; }
    static gameplay::Player* fighter(int position) { return battle() ? battle()->GetPlayer(position) : nullptr; }
    static gameplay::HeadlessBattleUI* hud() { return engine::GameObject::FindObjectOfType<gameplay::HeadlessBattleUI>(); }

    // Throws a fighter out of the arena; the battle sees it at the end of the next frame.
    static void ThrowOut(gameplay::Player& p, float side = 1) { p.rb()->SetPosition({30 * side, 5, 0}); }
    // Throws a fighter out and waits for its respawn (when it has lives left), `times` times.
    void KnockOut(gameplay::Player& p, int times) {
        for (int i = 0; i < times; ++i) {
            ThrowOut(p);
            Frames(1);
            ASSERT_TRUE(p.IsOut);
            if (p.state().lifes() > 0) {
                ASSERT_TRUE(RunUntil([&p] { return !p.IsOut; }, 3));
            }
        }
    }

    bool Logged(std::string_view prefix) const {
        for (auto& l : lines)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }

    static constexpr float kDt = 1.0f / 60.0f;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::NullAudioSystem> audio;
    std::shared_ptr<platform::ads::FakeMediation> mediation;
    std::shared_ptr<platform::analytics::FakeAnalytics> analytics;
    std::filesystem::path dir;
    std::vector<std::string> lines;

private:
    engine::Event<engine::LogLevel, std::string_view>::Token _logToken = 0;
};

}  // namespace scenario
