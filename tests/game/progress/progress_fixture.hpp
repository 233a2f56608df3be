#pragma once
// A fresh install for every test: an in-memory prefs store, an empty data folder, the project's
// assets, a fixed clock and seed, and every progress manager back at its process-start state.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/main_thread.hpp"
#include "engine/core/random.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/prefs.hpp"
#include "engine/io/resources.hpp"
#include "game/ports/skill_port.hpp"
#include "game/progress/progress.hpp"

namespace progress_test {

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Use(nullptr);
        engine::Resources::SetRoots({SB_ASSETS_DIR});
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = std::filesystem::temp_directory_path() / ("sb_progress_" + name);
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
        gameplay::SkillPort::Reset();
        engine::MainThread::Drain();
        _logToken = engine::Log::onLine().Add(
            [this](engine::LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
    }

    void TearDown() override {
        engine::Log::onLine().Remove(_logToken);
        engine::MainThread::Drain();
        engine::Clock::Reset();
        engine::DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Whether a line of that level containing `part` was written since the test began.
    bool Logged(engine::LogLevel level, std::string_view part) const {
        for (const auto& l : lines)
            if (l.level == level && l.text.find(part) != std::string::npos) return true;
        return false;
    }
    int CountLogged(std::string_view part) const {
        int n = 0;
        for (const auto& l : lines) n += l.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    std::filesystem::path dir;
    std::vector<LogLine> lines;

private:
    engine::Event<engine::LogLevel, std::string_view>::Token _logToken = 0;
};

}  // namespace progress_test
