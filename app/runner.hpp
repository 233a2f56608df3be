#pragma once
#include "app/options.hpp"

namespace app {
// Exit codes besides 0: 1 the data or assets folder cannot be used, 2 bad options or script,
// 3 the script failed, 4 another running game holds the data folder.
constexpr int kExitDataFolderInUse = 4;

// Sets everything up from the options and runs until the game quits; returns the exit code.
int Run(const Options& options);
}  // namespace app
