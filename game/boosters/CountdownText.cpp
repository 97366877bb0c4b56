/*
 * Formats a remaining time as zero-padded numbers, each followed by text the caller supplies.
 */
#include "game/boosters/CountdownText.h"

#include <algorithm>
#include <cstdint>

namespace strata {

namespace {

std::int64_t WholeSecondsLeft(TimeSpan left) {
    // The division drops the fraction, so 1.9 s counts as 1, and a time already past gives 0.
    return std::max<std::int64_t>(0, left.Ticks() / TimeSpan::kTicksPerSecond);
}

std::string TwoDigits(std::int64_t n) {
    std::string digits = std::to_string(n);
    return digits.size() < 2 ? "0" + digits : digits;
}

}  // namespace

std::string CountdownText::HoursMinutesSeconds(TimeSpan left, std::string_view afterHours,
                                               std::string_view afterMinutes, std::string_view afterSeconds) {
    std::int64_t s = WholeSecondsLeft(left);
    // Hours are not wrapped into days: 3725 s gives 01, 02 and 05, and 100 hours give 100.
    std::string out = TwoDigits(s / 3600);
    out += afterHours;
    out += TwoDigits(s / 60 % 60);
    out += afterMinutes;
    out += TwoDigits(s % 60);
    out += afterSeconds;
    return out;
}

std::string CountdownText::MinutesSeconds(TimeSpan left, std::string_view afterMinutes, std::string_view afterSeconds) {
    std::int64_t s = WholeSecondsLeft(left);
    // Minutes run past 59 here: 3725 s gives 62 and 05.
    std::string out = TwoDigits(s / 60);
    out += afterMinutes;
    out += TwoDigits(s % 60);
    out += afterSeconds;
    return out;
}

}  // namespace strata
