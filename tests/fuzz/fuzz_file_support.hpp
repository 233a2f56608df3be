#pragma once
// A data folder of the harness's own, where each input is written as the file under test.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

inline const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "sb_fuzz_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) __builtin_trap();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Writes the input as `name`, after removing whatever the last run left (files set aside too).
inline std::filesystem::path WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(Folder(), ec)) std::filesystem::remove_all(e.path(), ec);
    std::filesystem::path file = Folder() / name;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

}  // namespace fuzz
