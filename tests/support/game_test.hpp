#pragma once
// A fresh install of the game for each test, on top of a clean engine: in-memory prefs, an empty
// data folder of the test's own, the project's assets, a fixed seed (and a fixed clock where the
// fixture names one), and every game static back at process start, before the test and after it.
// Fixtures that run the game's scenes add the fake services, a silent audio device, physics and
// the pointer as they need them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/builtin_sounds.hpp"
#include "engine/audio/null/null_audio_system.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/prefs.hpp"
#include "engine/io/resources.hpp"
#include "tests/support/engine_test.hpp"
#include "tests/support/game_reset.hpp"
#include "tests/support/temp_folder.hpp"

namespace test_support {

// What a game fixture chooses: its data folders' name, the seed and a fixed clock (the machine's
// when none).
struct GameInstall {
    std::string dataPrefix = "game";
    std::uint64_t seed = 20240301;
    std::optional<engine::DateTime> clock = std::nullopt;
};

class GameTest : public EngineTest {
protected:
    using Install = GameInstall;
    explicit GameTest(Install install = {}) : _install(std::move(install)) {}

    // The built-in music and sounds, made once per process: synthesising them takes a moment and
    // every test plays the same ones.
    static std::shared_ptr<engine::SoundBank> SharedSounds() {
        static std::shared_ptr<engine::SoundBank> bank = [] {
            auto b = std::make_shared<engine::SoundBank>();
            engine::AddBuiltinSounds(*b);
            return b;
        }();
        return bank;
    }

    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoots({SB_ASSETS_DIR});
        _data = std::make_unique<TempDir>("sb_" + _install.dataPrefix);
        dir = _data->path();
        ASSERT_TRUE(engine::DataFolder::Set(dir));
        engine::Random::InitState(_install.seed);
        if (_install.clock) engine::Clock::Set(*_install.clock);
        ResetGame();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetGame();
        audio.reset();
        _data.reset();
    }

    // A silent audio device that remembers what it played; `stepped` also runs it each frame.
    void UseNullAudio(bool stepped) {
        audio = std::make_unique<engine::NullAudioSystem>();
        engine::AudioSystem::Set(audio.get());
        if (stepped) app->AddSystem(*audio);
    }

    std::filesystem::path dir;  // the data folder
    std::unique_ptr<engine::NullAudioSystem> audio;

private:
    Install _install;
    std::unique_ptr<TempDir> _data;
};

}  // namespace test_support
