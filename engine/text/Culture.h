#pragma once
// The current culture: how numbers and the general date-time form are shown to the player and
// how tuning texts from outside are read. Set it at start-up, before other threads run; only
// texts shown on screen or taken from remote tuning follow it, never stored data.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/CultureInfo.h"
#include "engine/text/DateText.h"
#include "engine/text/NumberText.h"

namespace strata {

class Culture {
public:
    static const CultureInfo& Current();
    static void SetCurrent(CultureInfo culture);
    static const std::string& DecimalSeparator() { return Current().decimalSeparator; }
    static void SetDecimalSeparator(std::string separator);

    // The custom patterns "0" (decimals 0) and "0.0" (decimals 1); see NumberText::FormatFixed.
    static std::string FormatFixed(double value, int decimals) {
        return NumberText::FormatFixed(value, decimals, DecimalSeparator());
    }
    // Shortest text that this culture's ParseDouble reads back as the same double.
    static std::string FormatNumber(double value) { return NumberText::FormatShortest(value, DecimalSeparator()); }

    static std::optional<std::int32_t> ParseInt(std::string_view text) { return NumberText::ParseInt(text); }
    static std::optional<double> ParseDouble(std::string_view text) {
        return NumberText::ParseDouble(text, DecimalSeparator());
    }
    static std::optional<float> ParseFloat(std::string_view text) {
        return NumberText::ParseFloat(text, DecimalSeparator());
    }

    static std::string FormatGeneralDateTime(const DateFields& fields) { return DateText::Format(fields, Current()); }
    static std::optional<DateFields> ParseGeneralDateTime(std::string_view text) {
        return DateText::Parse(text, Current());
    }

private:
    static CultureInfo& Mutable();
};

}  // namespace strata
