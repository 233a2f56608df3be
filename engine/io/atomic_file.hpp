#pragma once
// Files the game writes itself (the skill collection, the roster, notifications): written so that a
// crash or power loss leaves either the old or the new contents, never half of each.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Writes to a temporary file beside `file`, flushes it to disk, renames it over `file` and flushes
// the folder, so the rename itself survives a power loss. False (with an error line) on failure;
// `file` is then untouched.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view contents);

// Deletes the temporary files that writes interrupted by a crash or a kill left in `folder`
// (".<name>.tmp-<pid>-<n>" of a process that no longer runs); returns how many went.
int RemoveStaleTempFiles(const std::filesystem::path& folder);

// The whole file, or none when it does not exist (quietly) or cannot be read (with a warning line).
std::optional<std::string> ReadFile(const std::filesystem::path& file);

// Renames a damaged file to "<name>.corrupt-<timestamp>" beside it and says so in an error line
// naming `why`, so the player's data is kept for a look later and a fresh file can take its place.
// Returns the new name, or none (with an error line) when the file could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view why);

// The name MoveAside would choose now: unique in the folder.
std::filesystem::path AsideName(const std::filesystem::path& file);

// The text of a file the game wrote itself: none when it does not exist (quietly), when it cannot
// be read (with a warning, left alone) or when it is larger than any save (moved aside).
std::optional<std::string> ReadSaveFile(const std::filesystem::path& file);

// The parsed file; none when it does not exist, or when it is not JSON within the reading limits
// (engine/io/json_reader.hpp): that file is moved aside.
std::optional<nlohmann::json> LoadJsonFile(const std::filesystem::path& file);

}  // namespace engine
