/*
 * Turns calendar dates into a plain count of local seconds since 1970 and back, and supplies the
 * current moment. Building a date folds its parts into that count, and the getters unfold it again
 * by floor division, so moments before 1970 split correctly too. Now() starts from the machine's
 * local time or from a set base plus elapsed engine time, and adds the shared advance in both
 * cases. That state sits in file-level variables without locking.
 */
#include "engine/core/clock.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/time.hpp"

namespace engine {
namespace {
// Days from civil date, proleptic Gregorian (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last.
    // Example 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe 135080, so 4 * 146097 + 135080 -
    // 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // mp 10 and 11 are January and February, which belong to the next civil year; this undoes the
    // shift in DaysFromCivil.
    y = static_cast<int>(yy + (m <= 2));
}
// Rounds towards minus infinity where plain division rounds towards zero: second -1 falls on day
// -1 and reads as 1969-12-31 23:59:59.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

DateTime MachineNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return DateTime::FromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

bool g_set = false;
DateTime g_base;
double g_baseRealtime = 0;
std::int64_t g_advance = 0;
}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    return DateTime{DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
                    hour * 3600 + minute * 60 + second};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    int y, mo, d, h, mi, s;
    char tail;
    std::string str(text);
    // The trailing %c matches only if something follows the seconds; the count is then 7 and the
    // text is refused.
    if (std::sscanf(str.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return std::nullopt;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
        return std::nullopt;
    DateTime dt = FromParts(y, mo, d, h, mi, s);
    if (dt.day() != d) return std::nullopt;  // 31 April and the like
    return dt;
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(), hour(), minute(), second());
    return buf;
}

int DateTime::year() const { int y, m, d; CivilFromDays(FloorDiv(seconds, 86400), y, m, d); return y; }
int DateTime::month() const { int y, m, d; CivilFromDays(FloorDiv(seconds, 86400), y, m, d); return m; }
int DateTime::day() const { int y, m, d; CivilFromDays(FloorDiv(seconds, 86400), y, m, d); return d; }
int DateTime::hour() const { return static_cast<int>((seconds - FloorDiv(seconds, 86400) * 86400) / 3600); }
int DateTime::minute() const { return static_cast<int>((seconds - FloorDiv(seconds, 3600) * 3600) / 60); }
int DateTime::second() const { return static_cast<int>(seconds - FloorDiv(seconds, 60) * 60); }

DateTime Clock::Now() {
    if (!g_set) return MachineNow().AddSeconds(g_advance);
    auto elapsed = static_cast<std::int64_t>(Time::realtimeSinceStartup() - g_baseRealtime);
    return g_base.AddSeconds(elapsed + g_advance);
}
void Clock::Set(const DateTime& at) {
    g_set = true;
    g_base = at;
    // Now() measures elapsed time from this reading; dropping any earlier advance makes it start
    // exactly at `at`.
    g_baseRealtime = Time::realtimeSinceStartup();
    g_advance = 0;
}
void Clock::Advance(std::int64_t s) { g_advance += s; }
void Clock::Reset() {
    g_set = false;
    g_advance = 0;
}

}  // namespace engine
