/*
 * Keeps configuration as text and converts it on demand. Defaults and fetched values enter the
 * store separately; fetched ones wait until Activate moves them into the active map, which Get
 * consults before the defaults. A typed read gives nothing unless the entire text parses, so
 * callers can tell a bad value from zero.
 */
#include "platform/remote_config/remote_config.hpp"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/from_chars.hpp"

namespace platform::remote_config {

std::optional<std::int64_t> ConfigValue::AsLong() const {
    std::int64_t v;
    const char* b = text.data();
    const char* e = b + text.size();
    // from_chars rejects a leading plus, so it is skipped: "+4" reads as 4, while "4.5" stops at
    // the dot and gives nothing.
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e || b == e) return std::nullopt;
    return v;
}

std::optional<double> ConfigValue::AsDouble() const {
    double v;
    auto [p, ec] = engine::FromChars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || text.empty() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string ToText(const DefaultValue& value) {
    struct V {
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const { return fmt::format("{}", v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
    };
    return std::visit(V{}, value);
}

const char* ToString(FetchStatus status) {
    switch (status) {
        case FetchStatus::NoFetchYet: return "NoFetchYet";
        case FetchStatus::Success: return "Success";
        case FetchStatus::Failure: return "Failure";
        case FetchStatus::Pending: return "Pending";
    }
    return "Failure";
}

void ConfigValueStore::SetDefaults(const std::map<std::string, DefaultValue>& defaults) {
    _defaults.clear();
    for (auto& [k, v] : defaults) _defaults[k] = ToText(v);
}

void ConfigValueStore::SetFetched(std::map<std::string, std::string> values, engine::DateTime at) {
    // Replaces any set still waiting, so two fetches before an activation leave only the newer
    // values.
    _fetched.emplace(values.begin(), values.end());
    _status = FetchStatus::Success;
    _fetchTime = at;
}

// Waiting values and the last fetch time stay, so an earlier successful fetch can still be
// activated.
void ConfigValueStore::SetFetchFailed() { _status = FetchStatus::Failure; }

bool ConfigValueStore::Activate() {
    if (!_fetched) return false;
    // The active map is replaced, not merged: a key absent from the new set falls back to its
    // default.
    _active = std::move(*_fetched);
    _fetched.reset();
    return true;
}

ConfigValue ConfigValueStore::Get(std::string_view key) const {
    if (auto it = _active.find(key); it != _active.end()) return ConfigValue{it->second, ValueSource::Remote};
    if (auto it = _defaults.find(key); it != _defaults.end()) return ConfigValue{it->second, ValueSource::Default};
    return ConfigValue{"", ValueSource::Static};
}

}  // namespace platform::remote_config
