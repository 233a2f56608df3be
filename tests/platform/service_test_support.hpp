#pragma once
// What the service tests share, from the test support: a clean stepped engine per test on a fixed
// clock, a temporary folder, the log lines written during the test, and reading files back; plus
// waiting on the services' worker threads.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/app/application.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/main_thread.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "tests/support/engine_test.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_folder.hpp"

namespace svctest {

// A fresh folder of the test's own.
class TempDir : public test_support::TempDir {
public:
    TempDir() : test_support::TempDir("sb_services") {}
};

using test_support::ReadJsonLines;
using test_support::ReadText;
using test_support::WriteText;

// The log lines written while it lives, kept off the console.
class LogCapture : public test_support::LogCapture {
public:
    LogCapture() : test_support::LogCapture(true) {}
};

// The clean stepped engine on a fixed clock.
class EngineFixture : public test_support::EngineTest {
protected:
    void SetUp() override {
        test_support::EngineTest::SetUp();
        engine::Clock::Set(engine::DateTime::FromParts(2024, 6, 1, 10, 0, 0));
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
};

}  // namespace svctest
