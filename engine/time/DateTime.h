#pragma once
// A point in time as the device clock saw it: the UTC instant plus the local clock's offset.
// Local date-time = UTC + offset. Ordering, equality and differences use the instant, so a
// change of time zone or daylight saving between two moments never shifts the time between them.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/DateText.h"
#include "engine/time/TimeSpan.h"

namespace strata {

class DateTime {
public:
    using UtcTime = std::chrono::time_point<std::chrono::system_clock, TickDuration>;

    // 0001-01-01T00:00:00 at UTC: the earliest moment, also what a moment that cannot be read counts as.
    DateTime() = default;
    static DateTime MinValue() { return {}; }
    // 9999-12-31T23:59:59.9999999 at UTC.
    static DateTime MaxValue();

    // Instants outside MinValue..MaxValue are held at the nearer end; offsets at +-23:59.
    static DateTime FromUtc(UtcTime utc, int offsetMinutes = 0);
    static DateTime FromUnixTicks(std::int64_t ticksSinceEpoch, int offsetMinutes = 0);
    // The local calendar fields (taken as valid) plus ticks within the second.
    static DateTime FromLocal(const DateFields& local, int offsetMinutes, std::int64_t subSecondTicks = 0);

    UtcTime Utc() const { return UtcTime(TickDuration(_utcTicks)); }
    std::int64_t UnixTicks() const { return _utcTicks; }
    int OffsetMinutes() const { return _offsetMinutes; }
    // The same instant as a clock with another offset shows it.
    DateTime WithOffset(int offsetMinutes) const { return FromUnixTicks(_utcTicks, offsetMinutes); }
    DateFields LocalFields() const;
    // Ticks past the local second, 0..9 999 999.
    std::int64_t SubSecondTicks() const;

    DateTime Add(TimeSpan span) const;
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    friend DateTime operator+(const DateTime& t, TimeSpan span) { return t.Add(span); }
    friend DateTime operator-(const DateTime& t, TimeSpan span) { return t.Add(-span); }
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) {
        return TimeSpan::FromTicks(a._utcTicks - b._utcTicks);
    }
    // Negative when `earlier` is in fact later (a clock set back).
    double SecondsSince(const DateTime& earlier) const { return (*this - earlier).TotalSeconds(); }

    friend bool operator==(const DateTime& a, const DateTime& b) { return a._utcTicks == b._utcTicks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a._utcTicks <=> b._utcTicks;
    }

    // The round-trip form of local time: 2026-12-23T03:12:47.1234567+01:00.
    std::string ToRoundTrip() const;
    // Reads the round-trip form back to the tick, keeping the written offset. Also takes 'Z' for
    // +00:00 and zero to seven fractional digits; anything else (blanks, a missing offset,
    // February 30, 24:00, a second 60) gives nullopt.
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);

    // The current culture's general form of local time, to the second ("12/23/2026 3:12:47 AM").
    std::string ToGeneralString() const;
    // Reads the current culture's general form as local time at `offsetMinutes`; a text in the
    // round-trip form is also taken, with its own offset.
    static std::optional<DateTime> ParseGeneral(std::string_view text, int offsetMinutes);

private:
    DateTime(std::int64_t utcTicks, int offsetMinutes) : _utcTicks(utcTicks), _offsetMinutes(offsetMinutes) {}

    // -62135596800 s: 0001-01-01 counted from 1970-01-01.
    static constexpr std::int64_t kMinTicks = -621355968000000000;
    static constexpr std::int64_t kMaxTicks = 2534023007999999999;

    std::int64_t _utcTicks = kMinTicks;
    int _offsetMinutes = 0;
};

}  // namespace strata
