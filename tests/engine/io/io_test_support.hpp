#pragma once
// A temporary folder per test and a counter of log lines, shared by the io tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace iotest {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sb_io_XXXXXX").string();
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

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Names in `folder` that start with `prefix`, sorted.
inline std::vector<std::string> NamesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(folder)) {
        auto name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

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
