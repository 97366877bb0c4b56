#include "game/boosters/SavedCountdown.h"

#include <cmath>

namespace strata {

TimeSpan SavedCountdown::Seconds(double seconds) {
    if (!std::isfinite(seconds)) return {};
    return TimeSpan::FromSeconds(std::round(seconds * 1000.0) / 1000.0);
}

int SavedCountdown::WholeSeconds(TimeSpan span) {
    return static_cast<int>(span.Ticks() / TimeSpan::kTicksPerSecond);
}

std::string SavedCountdown::StartText(DateTime now, TimeSpan left, float fullSeconds) {
    return (now + (left - Seconds(fullSeconds))).ToRoundTrip();
}

std::optional<SavedCountdown::Restored> SavedCountdown::Restore(std::string_view startText, float fullSeconds,
                                                                std::string_view savedAtText, DateTime now) {
    auto start = DateTime::ParseRoundTrip(startText);
    if (!start) return std::nullopt;
    TimeSpan full = Seconds(fullSeconds);
    Restored r;
    r.left = (*start - now) + full;
    auto savedAt = DateTime::ParseRoundTrip(savedAtText);
    if (savedAt && now < *savedAt) {
        // The time left when it was saved, as if no time had passed since.
        r.clockSetBack = true;
        r.setBackBy = *savedAt - now;
        r.left = (*start - *savedAt) + full;
    }
    if (r.left > full) {
        // Earlier than the countdown began: no save moment told us, but the clock went back all the same.
        if (!r.clockSetBack) r.setBackBy = r.left - full;
        r.clockSetBack = true;
        r.left = full;
    }
    return r;
}

std::string SavedCountdown::SetBackLine(std::string_view who, const Restored& restored) {
    return "The clock was set back by " + std::to_string(WholeSeconds(restored.setBackBy)) + " s; " + std::string(who) +
           " goes on with the " + std::to_string(WholeSeconds(restored.left)) + " s it had left";
}

}  // namespace strata
