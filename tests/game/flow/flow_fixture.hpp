#pragma once
// A fresh install on a phone that is online, for every test: the test support's game fixture
// (a stepped application, in-memory prefs, an empty data folder, the project's assets, every
// manager back at its process-start state) on a fixed clock and seed, scripted services (ads
// initialised at once, analytics available, notifications kept in memory), a silent audio device
// that remembers what it played, and the game's scenes registered as the application does.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/audio/builtin_sounds.hpp"
#include "engine/audio/null/null_audio_system.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/main_thread.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/prefs.hpp"
#include "engine/io/resources.hpp"
#include "game/flow/audio_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/flow/game_scene_manager.hpp"
#include "game/scenes/game_setup.hpp"
#include "game/progress/progress.hpp"
#include "game/services/adz.hpp"
#include "game/services/firebase_event_manager.hpp"
#include "game/services/firebase_utils.hpp"
#include "game/services/game_notification.hpp"
#include "game/services/internet_checker.hpp"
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

namespace flow_test {

class FlowTest : public test_support::GameTest, protected test_support::FakeServices {
protected:
    FlowTest()
        : GameTest({.dataPrefix = "flow", .seed = 20240301, .clock = engine::DateTime::FromParts(2024, 3, 1, 10, 0, 0)}) {}
    static engine::SoundBank& Sounds() { return *SharedSounds(); }

    void SetUp() override {
        test_support::GameTest::SetUp();
        InstallPhoneServices();
        UseNullAudio(false);
        _startToken = gameplay::GameSceneManager::onSceneStartLoad.Add(
            [this](const std::string& s) { startLoads.push_back({engine::Time::time(), s}); });
        _loadedToken = gameplay::GameSceneManager::onSceneLoaded.Add(
            [this](const std::string& s) { loadeds.push_back({engine::Time::time(), s}); });
    }

    // The game closed and started again on the same phone: the engine restarted, every game static
    // back at process start, the same services (as the test left them) installed again.
    void RestartGame() {
        test_support::RestartEngine();
        test_support::ResetGame();
        InstallFakeServices(Set::WithoutDemandAndAttribution);
    }

    void Register(gameplay::GameSetupOptions options = {}) {
        options.sounds = SharedSounds();
        gameplay::RegisterGame(options);
    }
    // Registers the game and opens its first scene, as the application does.
    void Launch(gameplay::GameSetupOptions options = {}) {
        Register(std::move(options));
        engine::SceneManager::LoadScene(gameplay::kFirstSceneName);
    }

    bool RunUntilScene(std::string_view name, float seconds = 30) {
        return RunUntil([&] { return engine::SceneManager::GetActiveScene().name() == name; }, seconds);
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    // The first line that starts with `prefix`, or null.
    const test_support::LogCapture::Line* Line(std::string_view prefix) const { return log.StartingWith(prefix); }
    int CountLines(std::string_view prefix) const { return log.CountStartingWith(prefix); }
    // Whether the lines appear in this order (others may come between).
    ::testing::AssertionResult InOrder(const std::vector<std::string>& expected) const { return log.InOrder(expected); }

    test_support::LogCapture log;
    struct SceneEvent {
        double time;
        std::string scene;
    };
    std::vector<SceneEvent> startLoads;
    std::vector<SceneEvent> loadeds;

private:
    engine::Event<const std::string&>::Token _startToken = 0;
    engine::Event<const std::string&>::Token _loadedToken = 0;
};

}  // namespace flow_test
