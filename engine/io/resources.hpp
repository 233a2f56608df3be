#pragma once
// Resources: data and art by resource path ("Skills/skill_1001", "League Icons/rank01"), looked up
// in the assets folders (the source tree's assets/, then the build's rasterised art). Text and JSON
// try the path as given, then with ".json" and ".txt"; images with ".png". Results are cached. A
// missing or unreadable resource gives none and one warning line.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // row-major, top row first, 4 bytes a pixel
};

class Resources {
public:
    // Folders searched in order. The first is where the designers' files live.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& roots();
    static std::optional<std::filesystem::path> Locate(std::string_view path, std::string_view ext = "");

    static std::optional<std::string> LoadText(std::string_view path);
    static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);
    static std::shared_ptr<const Image> LoadImage(std::string_view path);
    static bool Exists(std::string_view path);
    // Every resource path below a folder ("Skills" gives "Skills/skill_1001", ...), sorted.
    static std::vector<std::string> List(std::string_view folder);
    static void ClearCache();
};

}  // namespace engine
