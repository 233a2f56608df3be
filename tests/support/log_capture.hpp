#pragma once
// The log lines written while it lives (from any thread), with the game time each was written at,
// and the usual questions about them.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace test_support {

class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
        double time;  // game time when written
    };
    // `quiet` keeps the lines off the console while it lives.
    explicit LogCapture(bool quiet = false) : _quiet(quiet) {
        if (_quiet) engine::Log::SetConsole(false);
        _token = engine::Log::onLine().Add([this](engine::LogLevel l, std::string_view t) {
            std::lock_guard lock(_mutex);
            _lines.push_back({l, std::string(t), engine::Time::time()});
        });
    }
    ~LogCapture() {
        engine::Log::onLine().Remove(_token);
        if (_quiet) engine::Log::SetConsole(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    int Count(engine::LogLevel level) const {
        int n = 0;
        for (auto& l : lines()) n += l.level == level ? 1 : 0;
        return n;
    }
    // A line of that level that reads exactly `text`.
    bool Has(const std::string& text, engine::LogLevel level = engine::LogLevel::Info) const {
        for (auto& l : lines())
            if (l.level == level && l.text == text) return true;
        return false;
    }
    // A line of any level with `part` in it.
    bool Contains(std::string_view part) const {
        for (auto& l : lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    // A line of that level with `part` in it.
    bool Contains(engine::LogLevel level, std::string_view part) const {
        for (auto& l : lines())
            if (l.level == level && l.text.find(part) != std::string::npos) return true;
        return false;
    }
    int CountContaining(std::string_view part) const {
        int n = 0;
        for (auto& l : lines()) n += l.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    // The first line that starts with `prefix`, or null; good until the next line is written.
    const Line* StartingWith(std::string_view prefix) const {
        std::lock_guard lock(_mutex);
        for (const auto& l : _lines)
            if (l.text.starts_with(prefix)) return &l;
        return nullptr;
    }
    int CountStartingWith(std::string_view prefix) const {
        int n = 0;
        for (auto& l : lines()) n += l.text.starts_with(prefix) ? 1 : 0;
        return n;
    }
    // Whether lines reading exactly these appear in this order (others may come between).
    ::testing::AssertionResult InOrder(const std::vector<std::string>& expected) const {
        std::size_t i = 0;
        for (const auto& l : lines())
            if (i < expected.size() && l.text == expected[i]) ++i;
        if (i == expected.size()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "missing or out of order: \"" << expected[i] << "\"";
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _lines.clear();
    }

private:
    bool _quiet;
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    engine::Event<engine::LogLevel, std::string_view>::Token _token = 0;
};

}  // namespace test_support
