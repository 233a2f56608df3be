#pragma once
#include "app/options.hpp"

namespace app {
// Sets everything up from the options and runs until the game quits; returns the exit code.
int Run(const Options& options);
}  // namespace app
