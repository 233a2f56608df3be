#pragma once
// The one way the game reads JSON it did not just make itself: saves, assets, remote values,
// scripts, reminders. Whatever the bytes are, reading never throws, never recurses without bound
// and never reads without bound; a failure comes back as a message naming the source and where in
// it, never quoting the untrusted value itself.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
    std::size_t maxBytes = 4u << 20;  // a save or a table is far smaller; more is damage or mischief
    int maxDepth = 64;                // the deepest file the game writes or ships nests 7 levels
};

class JsonReader {
public:
    // Parses `text`; on failure returns none and sets `error` to "<source>: <why>". A number too
    // large for a double reads as null, so the member holding it is refused on its own and the
    // rest of the document survives.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view source, std::string& error,
                                               const JsonLimits& limits = {});

    // The file's bytes, at most `maxBytes` of them: a larger file, a pipe or a device that never
    // ends is refused without reading it all. None with `error` empty when the file does not exist.
    static std::optional<std::string> ReadText(const std::filesystem::path& file, std::size_t maxBytes,
                                               std::string& error);

    // ReadText then Parse. None with `error` empty when the file does not exist.
    static std::optional<nlohmann::json> ReadFile(const std::filesystem::path& file, std::string& error,
                                                  const JsonLimits& limits = {});

    // "a string", "an array", ... for messages that say what a member is without quoting it.
    static std::string_view KindOf(const nlohmann::json& value);
};

}  // namespace engine
