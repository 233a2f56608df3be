#pragma once
// Wall-clock dates for the game's calendar rules (daily rewards, reminders). Dates are local
// date-time; their text form is "YYYY-MM-DD HH:MM:SS", written and read only by this code.
// The clock can be set (--now, tests): it then runs on from the set moment.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    std::int64_t seconds = 0;  // seconds since 1970-01-01 00:00:00 local time (no time zone maths)

    static std::optional<DateTime> Parse(std::string_view text);  // "YYYY-MM-DD HH:MM:SS"
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    std::string ToString() const;
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    DateTime Date() const { return FromParts(year(), month(), day()); }  // midnight of the day
    DateTime AddSeconds(std::int64_t s) const { return DateTime{seconds + s}; }
    DateTime AddDays(int d) const { return DateTime{seconds + std::int64_t(d) * 86400}; }
    double TotalHoursSince(const DateTime& earlier) const { return double(seconds - earlier.seconds) / 3600.0; }
    auto operator<=>(const DateTime&) const = default;
};

class Clock {
public:
    static DateTime Now();
    // From now on Now() starts at `at` and runs on with real (or stepped) time.
    static void Set(const DateTime& at);
    static void Advance(std::int64_t seconds);  // tests: jump ahead
    static void Reset();                        // back to the machine's clock
};

}  // namespace engine
