/*
 * Turns a comma-separated list of key=value items into ad network options, starting from a base
 * set. The parser copies the base, cuts the text item by item and hands each value to the check
 * its key calls for, which stores it or adds a message to the result. A bad item does not end the
 * parse, so one call gathers the errors of the whole text. With "fill=1.5,latency=abc", fill
 * becomes 1 with a warning, while latency keeps its base value and gains an error.
 */
#include "platform/ads/local/local_ad_options.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/from_chars.hpp"

namespace platform::ads {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Succeeds only if the whole text is one finite number: "0.5s" stops at the "s" and fails. Ruling
// out NaN matters to the callers, since NaN compares false with both range limits and would be
// stored as valid.
bool ToDouble(std::string_view s, double& out) {
    auto [p, ec] = engine::FromChars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

struct Range {
    double min, max;
};

// Seconds: negative is meaningless, more than ten minutes is surely a typo.
constexpr Range kSeconds{0, 600};

}  // namespace

LocalAdOptionsParse ParseLocalAdOptions(std::string_view text, const LocalAdOptions& base) {
    LocalAdOptionsParse r;
    r.options = base;
    auto& o = r.options;

    // Serves revenue as well as times. A value outside the range, whose ends are both allowed, is
    // refused rather than clamped, so the field stays as it was.
    auto seconds = [&](std::string_view key, std::string_view value, double& field, Range range) {
        double v;
        if (!ToDouble(value, v)) {
            r.errors.push_back(fmt::format("--ads {}: '{}' is not a number", key, value));
        } else if (v < range.min || v > range.max) {
            r.errors.push_back(fmt::format("--ads {}: {} is out of range [{}, {}]", key, v, range.min, range.max));
        } else {
            field = v;
        }
    };
    auto chance = [&](std::string_view key, std::string_view value, double& field) {
        double v;
        if (!ToDouble(value, v)) {
            r.errors.push_back(fmt::format("--ads {}: '{}' is not a number", key, value));
            return;
        }
        double c = std::clamp(v, 0.0, 1.0);
        // Clamping leaves a number within 0..1 unchanged, so any difference means it was out of
        // range.
        if (c != v) r.warnings.push_back(fmt::format("--ads {}: {} is not a chance between 0 and 1, using {}", key, v, c));
        field = c;
    };

    std::string_view rest = text;
    while (!rest.empty()) {
        auto comma = rest.find(',');
        std::string_view item = Trim(rest.substr(0, comma));
        // Once no comma is left, rest must become empty to end the loop: npos + 1 wraps to 0 and
        // would yield the same item forever.
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        // Tolerates doubled and trailing commas, as in "fill=1,,seed=2,".
        if (item.empty()) continue;
        auto eq = item.find('=');
        if (eq == std::string_view::npos) {
            r.errors.push_back(fmt::format("--ads: '{}' is not key=value", item));
            continue;
        }
        std::string_view key = Trim(item.substr(0, eq));
        std::string_view value = Trim(item.substr(eq + 1));
        if (key == "init") {
            seconds(key, value, o.initDelay, kSeconds);
        } else if (key == "latency") {
            seconds(key, value, o.latency, kSeconds);
        } else if (key == "countdown") {
            seconds(key, value, o.countdown, Range{0, 120});
        } else if (key == "refresh") {
            seconds(key, value, o.bannerRefresh, Range{0, 3600});
        } else if (key == "revenue") {
            seconds(key, value, o.revenue, Range{0, 100});
        } else if (key == "fill") {
            chance(key, value, o.fill);
        } else if (key == "fail") {
            chance(key, value, o.displayFail);
        } else if (key == "close_early") {
            if (value == "1" || value == "true") o.closeEarly = true;
            else if (value == "0" || value == "false") o.closeEarly = false;
            else r.errors.push_back(fmt::format("--ads close_early: '{}' is not 0 or 1", value));
        } else if (key == "seed") {
            std::uint64_t v;
            // The whole value must be consumed: "1.5" stops at the point, "-1" does not parse as
            // unsigned, and a number beyond 64 bits fails too.
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            if (ec != std::errc() || p != value.data() + value.size())
                r.errors.push_back(fmt::format("--ads seed: '{}' is not a whole number", value));
            else
                o.seed = v;
        } else {
            r.errors.push_back(fmt::format("--ads: unknown key '{}' (init, fill, latency, fail, revenue, countdown, "
                                           "close_early, refresh, seed)",
                                           key));
        }
    }
    return r;
}

}  // namespace platform::ads
