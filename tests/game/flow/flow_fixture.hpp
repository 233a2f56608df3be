#pragma once
// A fresh install on a phone that is online, for every test: a stepped application, in-memory
// prefs, an empty data folder, the project's assets, a fixed clock and seed, scripted services
// (ads initialised at once, analytics available, notifications kept in memory), a silent audio
// device that remembers what it played, every manager back at its process-start state, and the
// game's scenes registered as the application registers them.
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

namespace flow_test {

struct LogLine {
    double time;  // game time when written
    engine::LogLevel level;
    std::string text;
};

class FlowTest : public ::testing::Test {
protected:
    static engine::SoundBank& Sounds() {
        // Synthesising the music takes a moment; every test plays the same tracks.
        static std::shared_ptr<engine::SoundBank> bank = [] {
            auto b = std::make_shared<engine::SoundBank>();
            engine::AddBuiltinSounds(*b);
            return b;
        }();
        return *bank;
    }
    static std::shared_ptr<engine::SoundBank> SharedSounds() {
        static std::shared_ptr<engine::SoundBank> bank(&Sounds(), [](engine::SoundBank*) {});
        return bank;
    }

    void SetUp() override {
        engine::SceneManager::Reset();
        engine::RoutineScheduler::Clear();
        engine::Time::Reset();
        engine::Time::SetTimeScale(1);
        engine::MainThread::Drain();
        app = std::make_unique<engine::Application>(engine::Application::Options{true, kDt, 60});

        engine::Prefs::Use(nullptr);
        engine::Resources::SetRoots({SB_ASSETS_DIR});
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = std::filesystem::temp_directory_path() / ("sb_flow_" + name);
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(engine::DataFolder::Set(dir));
        engine::Random::InitState(20240301);
        engine::Clock::Set(engine::DateTime::FromParts(2024, 3, 1, 10, 0, 0));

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
        orvane::firebase::FirebaseUtils::Reset();
        orvane::firebase::FirebaseEventManager::Reset();
        orvane::firebase::RemoteConfigValue::Reset();
        gameplay::utils::GameNotification::Reset();
        orvane::adz::Adz::ResetStatics();

        mediation = std::make_shared<platform::ads::FakeMediation>();
        mediation->initialized = true;
        analytics = std::make_shared<platform::analytics::FakeAnalytics>();
        remote = std::make_shared<platform::remote_config::FakeRemoteConfig>();
        notifications = std::make_shared<platform::notifications::FakeNotifications>();
        reachability = std::make_shared<platform::reachability::FakeReachability>();
        platform::ServiceSet set;
        set.mediation = mediation;
        set.analytics = analytics;
        set.remoteConfig = remote;
        set.notifications = notifications;
        set.reachability = reachability;
        platform::Services::Install(set);

        audio = std::make_unique<engine::NullAudioSystem>();
        engine::AudioSystem::Set(audio.get());

        _logToken = engine::Log::onLine().Add([this](engine::LogLevel level, std::string_view text) {
            lines.push_back({engine::Time::time(), level, std::string(text)});
        });
        _startToken = gameplay::GameSceneManager::onSceneStartLoad.Add(
            [this](const std::string& s) { startLoads.push_back({engine::Time::time(), s}); });
        _loadedToken = gameplay::GameSceneManager::onSceneLoaded.Add(
            [this](const std::string& s) { loadeds.push_back({engine::Time::time(), s}); });
    }

    void TearDown() override {
        engine::Log::onLine().Remove(_logToken);
        engine::SceneManager::Reset();
        engine::RoutineScheduler::Clear();
        engine::MainThread::Drain();
        gameplay::GameSceneManager::ResetState();
        engine::AudioSystem::Set(nullptr);
        audio.reset();
        platform::Services::Reset();
        app.reset();
        engine::Clock::Reset();
        engine::DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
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

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->StepFrame(kDt);
    }
    // Steps frames until `done` holds; false when `seconds` of frames went by first.
    bool RunUntil(const std::function<bool()>& done, float seconds = 30) {
        const int frames = static_cast<int>(seconds / kDt);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            app->StepFrame(kDt);
        }
        return done();
    }
    bool RunUntilScene(std::string_view name, float seconds = 30) {
        return RunUntil([&] { return engine::SceneManager::GetActiveScene().name() == name; }, seconds);
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    // The first line that starts with `prefix`, or null.
    const LogLine* Line(std::string_view prefix) const {
        for (const auto& l : lines)
            if (l.text.starts_with(prefix)) return &l;
        return nullptr;
    }
    int CountLines(std::string_view prefix) const {
        int n = 0;
        for (const auto& l : lines) n += l.text.starts_with(prefix) ? 1 : 0;
        return n;
    }
    // Whether the lines appear in this order (others may come between).
    ::testing::AssertionResult InOrder(const std::vector<std::string>& expected) const {
        std::size_t i = 0;
        for (const auto& l : lines)
            if (i < expected.size() && l.text == expected[i]) ++i;
        if (i == expected.size()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "missing or out of order: \"" << expected[i] << "\"";
    }

    static constexpr float kDt = 1.0f / 60.0f;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::NullAudioSystem> audio;
    std::shared_ptr<platform::ads::FakeMediation> mediation;
    std::shared_ptr<platform::analytics::FakeAnalytics> analytics;
    std::shared_ptr<platform::remote_config::FakeRemoteConfig> remote;
    std::shared_ptr<platform::notifications::FakeNotifications> notifications;
    std::shared_ptr<platform::reachability::FakeReachability> reachability;
    std::filesystem::path dir;
    std::vector<LogLine> lines;
    struct SceneEvent {
        double time;
        std::string scene;
    };
    std::vector<SceneEvent> startLoads;
    std::vector<SceneEvent> loadeds;

private:
    engine::Event<engine::LogLevel, std::string_view>::Token _logToken = 0;
    engine::Event<const std::string&>::Token _startToken = 0;
    engine::Event<const std::string&>::Token _loadedToken = 0;
};

}  // namespace flow_test
