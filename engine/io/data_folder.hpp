#pragma once
// The persistent data folder: the prefs database, the skill collection, the roster, the analytics
// log and the notifications live here. By default "$XDG_DATA_HOME/slingbrawl", else
// "$HOME/.local/share/slingbrawl"; `--data-dir DIR` moves it (the application calls Set).
#include <filesystem>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // Where the folder is when nobody moved it (not created by this call).
    static std::filesystem::path Default();

    // Creates `folder` if needed and checks that files can be written in it. On failure says why in
    // an error line, returns false and keeps the folder it had.
    static bool Set(const std::filesystem::path& folder);

    // The folder in use; the first call without a Set() before it settles on Default().
    static const std::filesystem::path& path();

    // A file in the folder. The game names its files with a leading slash ("/skill_data.json"):
    // that is relative to the folder, never the root of the disk. A name that is empty or climbs
    // out of the folder ("..") gives an empty path and a warning line.
    static std::filesystem::path File(std::string_view name);

    // Back to "not chosen yet" (tests).
    static void Reset();
};

}  // namespace engine
