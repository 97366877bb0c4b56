#pragma once
// Date-time texts in a culture's general pattern ("12/23/2026 3:12:47 AM" in en-US).
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/CultureInfo.h"

namespace strata {

// Calendar fields of a local date-time, to the second.
struct DateFields {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const DateFields&) const = default;
};

class DateText {
public:
    static std::string Format(const DateFields& fields, const CultureInfo& culture);
    // Reads a text written with the culture's pattern. Numbers may have one or two digits where
    // the pattern has d, M, h, H, m or s (once or twice), four for yyyy; a blank in the pattern
    // matches one or more blanks; the AM/PM designator is matched without regard to case.
    // Impossible dates and times (February 30, 13 o'clock with AM) give nullopt.
    static std::optional<DateFields> Parse(std::string_view text, const CultureInfo& culture);

    static bool IsValid(const DateFields& fields);
    static int DaysInMonth(int year, int month);
};

}  // namespace strata
