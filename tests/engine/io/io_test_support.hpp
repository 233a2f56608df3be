#pragma once
// A temporary folder per test (the shared one, named for io) and a counter of log lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.hpp"
#include "tests/support/temp_folder.hpp"

namespace iotest {

// A fresh folder of the test's own.
class TempDir : public test_support::TempDir {
public:
    TempDir() : test_support::TempDir("sb_io") {}
};

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) { test_support::WriteText(file, bytes); }
inline std::string ReadBytes(const std::filesystem::path& file) { return test_support::ReadText(file); }
using test_support::NamesStartingWith;

// Log lines of each level written while it lives.
class LogCounter {
public:
    LogCounter()
        : _warnings(engine::Log::Count(engine::LogLevel::Warning)), _errors(engine::Log::Count(engine::LogLevel::Error)) {}
    int warnings() const { return engine::Log::Count(engine::LogLevel::Warning) - _warnings; }
    int errors() const { return engine::Log::Count(engine::LogLevel::Error) - _errors; }

private:
    int _warnings;
    int _errors;
};

}  // namespace iotest
