#pragma once
// The command line of slingbrawl, parsed and checked. Anything absurd is refused with a message
// that names the option, never quietly replaced by a default.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Screenshot {
    double at = 0;  // game time in seconds
    std::filesystem::path file;
};

struct Options {
    bool headless = false;
    bool fast = false;
    std::optional<std::uint64_t> seed;
    std::filesystem::path dataDir;    // empty: the default data folder
    std::filesystem::path assetsDir;  // empty: found beside the binary
    std::string logLevel = "info";
    double quitAfter = 0;             // unscaled seconds; 0: run until closed
    std::filesystem::path script;
    std::filesystem::path trace;
    std::vector<Screenshot> screenshots;
    bool offline = false;
    std::string now;                  // "YYYY-MM-DD HH:MM:SS"
    std::string ads;                  // "init=0.5,fill=0.9,..."
    std::filesystem::path remoteConfig;
    std::string analyticsFail;        // a failing dependency status, e.g. "missing"
    bool debug = false;               // the on-screen log and frame rate, whatever the panel says
    bool aiPlayer = false;
    std::string aiPolicy = "decline";
    float aiResponse = 0.2f;
    int width = 540;
    int height = 960;
};

// Returns the options, or an exit code (0 after --help/--version, 2 for bad input) with the
// message already printed.
struct ParseResult {
    std::optional<Options> options;
    int exitCode = 0;
};
ParseResult ParseOptions(int argc, char** argv);

}  // namespace app
