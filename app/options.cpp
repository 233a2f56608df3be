/*
 * Command-line text becomes a checked Options value, or an exit code with the reason printed.
 * CLI11 handles the syntax, the fixed word lists and the simple ranges while parsing. The checks
 * it does not cover follow by hand, and the first one that fails ends the run with code 2. Nothing
 * is opened or started here.
 */
#include "app/options.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "engine/core/clock.hpp"

#ifndef SB_VERSION
// Stands in only when the build does not define a version.
#define SB_VERSION "0.1.0"
#endif

namespace app {
namespace {
// Splits at the first colon, so the file name may contain more of them: "5:a:b.png" means second 5
// and the file "a:b.png".
std::optional<Screenshot> ParseScreenshot(const std::string& text, std::string& error) {
    auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) {
        error = "--screenshot wants TIME:FILE, for example 5:shot.png (got '" + text + "')";
        return std::nullopt;
    }
    std::string t = text.substr(0, colon);
    char* end = nullptr;
    double at = std::strtod(t.c_str(), &end);
    // strtod stops at the first character it cannot use and also accepts "inf" and "nan". The end
    // test refuses "5s" and an empty number, the finite test refuses the other two.
    if (end == t.c_str() || *end != '\0' || !std::isfinite(at) || at < 0 || at > 86400) {
        error = "--screenshot time must be a number of seconds from 0 to 86400 (got '" + t + "')";
        return std::nullopt;
    }
    return Screenshot{at, text.substr(colon + 1)};
}
}  // namespace

ParseResult ParseOptions(int argc, char** argv) {
    Options o;
    CLI::App cli{"slingbrawl: a slingshot brawler. Press, drag and release to dash."};
    cli.set_version_flag("--version", std::string("slingbrawl ") + SB_VERSION);
    std::vector<std::string> shots;
    // Parsed into a local so that o.seed stays empty unless the option was given; "--seed 0" is
    // then a real seed and not the same as none.
    std::uint64_t seed = 0;
    cli.add_flag("--headless", o.headless, "No window and no audio device");
    cli.add_flag("--fast", o.fast, "Stepped clock: frames as fast as the CPU allows, no sleeping");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed for every random choice (a repeatable run)");
    auto* dataDirOpt = cli.add_option("--data-dir", o.dataDir, "Folder for saved progress, logs and service files");
    auto* assetsOpt = cli.add_option("--assets", o.assetsDir, "Folder with the game's assets");
    cli.add_option("--log-level", o.logLevel, "Lowest log level shown: info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}));
    cli.add_option("--quit-after", o.quitAfter,
                   "Quit after this many seconds of running time (a game paused by a popup still counts)");
    cli.add_option("--script", o.script, "Play timed actions from a JSON-lines file")->check(CLI::ExistingFile);
    auto* traceOpt = cli.add_option("--trace", o.trace, "Write what happens as JSON lines to this file");
    cli.add_option("--screenshot", shots, "TIME:FILE, write a PNG of the screen at game time TIME (repeatable)");
    cli.add_flag("--offline", o.offline, "Behave as if the machine had no network");
    cli.add_option("--now", o.now, "Start the calendar at \"YYYY-MM-DD HH:MM:SS\"");
    cli.add_option("--ads", o.ads, "House-ad network behaviour: init=S,fill=P,latency=S,fail=P,revenue=X,close_early=0|1");
    cli.add_option("--remote-config", o.remoteConfig, "Published remote values from this JSON file")
        ->check(CLI::ExistingFile);
    cli.add_option("--analytics-fail", o.analyticsFail, "The analytics dependency check fails with this status")
        ->check(CLI::IsMember({"missing", "disabled", "invalid", "permission", "updating", "update_required", "other"}));
    cli.add_flag("--ai-player", o.aiPlayer, "An AI plays the player's fighter and answers every screen");
    cli.add_option("--ai-policy", o.aiPolicy, "How the AI player answers the screens: decline (offers and ads declined, plain rewards, next battle), "
                                  "accept (every rewarded ad watched: revive, protection, wheel, boosts), spend (as accept, and "
                                  "spends its coins in the lobby between battles)")
        ->check(CLI::IsMember({"decline", "accept", "spend"}));
    cli.add_option("--ai-response", o.aiResponse, "The AI player's response time in seconds")
        ->check(CLI::Range(0.0f, 5.0f));
    cli.add_flag("--debug", o.debug, "Show the developer read-outs: the on-screen log and the frame rate");
    cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(120, 8192));
    cli.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(120, 8192));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests also arrive as exceptions. exit() prints the right text and
        // returns 0 for those two; every other code becomes 2.
        int code = cli.exit(e);
        return {std::nullopt, code == 0 ? 0 : 2};
    }
    if (seedOpt->count() > 0) o.seed = seed;
    // An empty name would quietly mean "the default" (or the current folder): say so instead.
    for (auto [opt, value] : {std::pair{dataDirOpt, &o.dataDir}, {assetsOpt, &o.assetsDir}, {traceOpt, &o.trace}}) {
        // The count tells an option given with an empty value from one left out, which is allowed.
        if (opt->count() > 0 && value->empty()) {
            std::fprintf(stderr, "%s wants a name, not an empty text\n", opt->get_name().c_str());
            return {std::nullopt, 2};
        }
    }
    if (!o.remoteConfig.empty()) {
        // Read again at each fetch; a device or a huge file would only fail there, later and quietly.
        std::error_code ec;
        // Errors end in a refusal too: is_regular_file gives false, and file_size gives the
        // largest possible value, which is over the limit. A file of exactly 1048576 bytes passes.
        if (!std::filesystem::is_regular_file(o.remoteConfig, ec) || std::filesystem::file_size(o.remoteConfig, ec) > (1u << 20)) {
            std::fprintf(stderr, "--remote-config wants a JSON file of at most 1 MB (got '%s')\n", o.remoteConfig.c_str());
            return {std::nullopt, 2};
        }
    }
    // NaN is neither below 0 nor above 5, so a range comparison alone can let it through.
    if (!std::isfinite(o.aiResponse)) {
        std::fprintf(stderr, "--ai-response must be a number of seconds from 0 to 5 (got %g)\n", static_cast<double>(o.aiResponse));
        return {std::nullopt, 2};
    }
    // The upper limit is seven days, 604800 seconds. Zero passes, as it means no time limit.
    if (!std::isfinite(o.quitAfter) || o.quitAfter < 0 || o.quitAfter > 7 * 86400) {
        std::fprintf(stderr, "--quit-after must be a number of seconds from 0 to 604800 (got %g)\n", o.quitAfter);
        return {std::nullopt, 2};
    }
    // Shots keep the order of the command line, and the first malformed one stops the start.
    for (auto& s : shots) {
        std::string error;
        auto shot = ParseScreenshot(s, error);
        if (!shot) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return {std::nullopt, 2};
        }
        o.screenshots.push_back(*shot);
    }
    // Parsed here only to test it; the options carry the text itself onward.
    if (!o.now.empty() && !engine::DateTime::Parse(o.now)) {
        std::fprintf(stderr, "--now wants \"YYYY-MM-DD HH:MM:SS\" (got '%s')\n", o.now.c_str());
        return {std::nullopt, 2};
    }
    return {o, 0};
}

}  // namespace app
