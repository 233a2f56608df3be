/*
 * Converts dependency statuses to text and back through one shared table, so both directions agree
 * on the names. Lookups scan it from the top, and matching is case-sensitive.
 */
#include "platform/analytics/analytics.hpp"

#include <array>
#include <utility>

namespace platform::analytics {
namespace {
// The size must equal the number of entries: a spare one would hold a null name.
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kNames{{
    {DependencyStatus::Available, "available"},
    {DependencyStatus::UnavailableDisabled, "unavailable_disabled"},
    {DependencyStatus::UnavailableInvalid, "unavailable_invalid"},
    {DependencyStatus::UnavailableMissing, "unavailable_missing"},
    {DependencyStatus::UnavailablePermission, "unavailable_permission"},
    {DependencyStatus::UnavailableUpdating, "unavailable_updating"},
    {DependencyStatus::UnavailableUpdateRequired, "unavailable_update_required"},
    {DependencyStatus::UnavailableOther, "unavailable_other"},
}};
}  // namespace

const char* ToString(DependencyStatus status) {
    for (auto& [s, n] : kNames)
        if (s == status) return n;
    return "unavailable_other";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text) {
    for (auto& [s, n] : kNames) {
        std::string_view name = n;
        if (text == name) return s;
        // "unavailable_" has 12 characters, so "unavailable_missing" also answers to "missing";
        // "available" lacks the prefix and needs its full name.
        if (name.starts_with("unavailable_") && text == name.substr(12)) return s;
    }
    return std::nullopt;
}

}  // namespace platform::analytics
