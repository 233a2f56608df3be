#pragma once
// A fresh install for every test (the test support's game fixture: in-memory prefs, an empty data
// folder, the project's assets, every manager back at its process-start state) on a fixed clock
// and seed, with the log lines written during the test.
#include <string_view>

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
#include "tests/support/game_test.hpp"
#include "tests/support/log_capture.hpp"

namespace progress_test {

class ProgressTest : public test_support::GameTest {
protected:
    ProgressTest()
        : GameTest({.dataPrefix = "progress", .seed = 20240301, .clock = engine::DateTime::FromParts(2024, 3, 1, 10, 0, 0)}) {}

    // Whether a line of that level containing `part` was written since the test began.
    bool Logged(engine::LogLevel level, std::string_view part) const { return log.Contains(level, part); }
    int CountLogged(std::string_view part) const { return log.CountContaining(part); }

    test_support::LogCapture log;
};

}  // namespace progress_test
