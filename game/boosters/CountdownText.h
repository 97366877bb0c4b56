#pragma once
// The texts of the countdowns: every number with at least two digits ("05"), hours as many as
// they need ("26h 03m 09s"). Time already run out reads as zero rather than as a negative count.
#include "engine/time/TimeSpan.h"

#include <string>
#include <string_view>

namespace strata {

class CountdownText {
public:
    // Whole hours, then minutes 0..59 and seconds 0..59, each followed by its separator.
    static std::string HoursMinutesSeconds(TimeSpan left, std::string_view afterHours, std::string_view afterMinutes,
                                           std::string_view afterSeconds);
    // Whole minutes, then seconds 0..59. Only short countdowns use it, so the minutes are not
    // cut at an hour: a countdown caught just above 60 minutes reads 60m, not 00m.
    static std::string MinutesSeconds(TimeSpan left, std::string_view afterMinutes, std::string_view afterSeconds);
};

}  // namespace strata
