#pragma once
// What the service tests share: a clean stepped engine per test, a temporary folder, the log lines
// written during the test, and reading JSON-lines files back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/application.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/main_thread.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace svctest {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sb_services_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Log lines written on the main thread while it lives.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    LogCapture() {
        engine::Log::SetConsole(false);
        _token = engine::Log::onLine().Add([this](engine::LogLevel l, std::string_view t) {
            std::lock_guard lock(_mutex);
            _lines.push_back({l, std::string(t)});
        });
    }
    ~LogCapture() {
        engine::Log::onLine().Remove(_token);
        engine::Log::SetConsole(true);
    }
    std::vector<Line> lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    int Count(engine::LogLevel level) const {
        int n = 0;
        for (auto& l : lines()) n += l.level == level ? 1 : 0;
        return n;
    }
    bool Has(const std::string& text, engine::LogLevel level = engine::LogLevel::Info) const {
        for (auto& l : lines())
            if (l.level == level && l.text == text) return true;
        return false;
    }
    bool Contains(const std::string& part) const {
        for (auto& l : lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    engine::Event<engine::LogLevel, std::string_view>::Token _token = 0;
};

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        engine::SceneManager::Reset();
        engine::RoutineScheduler::Clear();
        engine::Time::Reset();
        engine::Time::SetTimeScale(1);
        engine::Clock::Set(engine::DateTime::FromParts(2024, 6, 1, 10, 0, 0));
        app = std::make_unique<engine::Application>(engine::Application::Options{true, kDt, 60});
        while (engine::MainThread::Drain() > 0) {
        }
    }
    void TearDown() override {
        engine::SceneManager::Reset();
        engine::RoutineScheduler::Clear();
        app.reset();
        while (engine::MainThread::Drain() > 0) {
        }
        engine::Clock::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->StepFrame(kDt);
    }
    // Steps frames until `seconds` of real time have gone by.
    void Seconds(double seconds) {
        const double end = engine::Time::realtimeSinceStartup() + seconds - 1e-9;
        while (engine::Time::realtimeSinceStartup() < end) app->StepFrame(kDt);
    }
    // Steps frames (draining the main-thread queue each frame) until `done` or a wall-clock second.
    bool FramesUntil(const std::function<bool()>& done, double wallSeconds = 5) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            app->StepFrame(kDt);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    std::unique_ptr<engine::Application> app;
};

}  // namespace svctest
