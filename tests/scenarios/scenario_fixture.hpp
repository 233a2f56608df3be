#pragma once
// Whole runs of the game, headless and stepped: the test support's fresh game (an in-memory
// profile the test may fill first) on a phone that is online with scripted services, a fixed
// clock and seed, physics, a silent audio device, and the game's scenes registered as the
// application registers them, with the battle scene's content and the headless battle interface. Tests drive the fighters by direct calls
// (throwing them out of the arena) where a person would fight.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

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
#include "game/ports/battle_port.hpp"
#include "game/ports/skill_port.hpp"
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
#include "tests/support/fake_services.hpp"
#include "tests/support/game_test.hpp"
#include "tests/support/log_capture.hpp"

namespace scenario {

class GameRun : public test_support::GameTest, protected test_support::FakeServices {
protected:
    GameRun()
        : GameTest({.dataPrefix = "scenario", .seed = 20240612, .clock = engine::DateTime::FromParts(2024, 6, 12, 10, 0, 0)}) {}

    void SetUp() override {
        test_support::GameTest::SetUp();
        InstallPhoneServices();
        AddPhysics();
        UseNullAudio(true);
    }

    // Registers the game with the battle's content and opens the first scene.
    void Launch() {
        gameplay::GameSetupOptions setup;
        setup.sounds = SharedSounds();
        setup.gamePlayContent = [](engine::Scene& s) {
            gameplay::BattleSceneOptions o;
            o.sounds = SharedSounds();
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

    bool Logged(std::string_view prefix) const { return log.StartingWith(prefix) != nullptr; }

    test_support::LogCapture log;
};

}  // namespace scenario
