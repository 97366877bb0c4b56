#pragma once
// A signed length of time in ticks of 100 ns, the resolution of stored points in time.
#include <chrono>
#include <compare>
#include <cstdint>
#include <ratio>

namespace strata {

using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(TickDuration ticks) : _ticks(ticks.count()) {}

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(TickDuration(ticks)); }
    // Rounded to the nearest tick; NaN gives zero and lengths beyond the tick range are held at it.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60.0); }
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600.0); }

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr TickDuration Duration() const { return TickDuration(_ticks); }
    double TotalSeconds() const { return static_cast<double>(_ticks) / kTicksPerSecond; }
    double TotalMinutes() const { return TotalSeconds() / 60.0; }
    double TotalHours() const { return TotalSeconds() / 3600.0; }
    double TotalDays() const { return TotalSeconds() / 86400.0; }

    constexpr TimeSpan operator-() const { return FromTicks(-_ticks); }
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return FromTicks(a._ticks + b._ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return FromTicks(a._ticks - b._ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t _ticks = 0;
};

}  // namespace strata
