#pragma once
// Number texts with a given decimal separator; Culture applies the current one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace strata {

class NumberText {
public:
    // Fixed-point text with `decimals` digits after the separator (0 is the pattern "0", 1 is
    // "0.0"), no digit grouping. Rounds on the exact binary value of `value`, halves away from
    // zero: 0.5 -> "1", 2.25 -> "2.3". A double that only looks like a half is decided by what it
    // really holds: 0.15 is 0.1499999999999999944... and gives "0.1", 0.35 gives "0.3".
    // A value that rounds to zero has no minus sign ("-0" is never written).
    // NaN and infinities read "NaN", "Infinity", "-Infinity".
    static std::string FormatFixed(double value, int decimals, std::string_view separator = ".");

    // Shortest text that reads back as the same double: "2.5", "70", "1e+300".
    static std::string FormatShortest(double value, std::string_view separator = ".");

    // Decimal integer: optional blanks around, an optional sign, digits. Beyond 32 bits is bad text.
    static std::optional<std::int32_t> ParseInt(std::string_view text);

    // Floating-point number: optional blanks around, an optional sign, digits with at most one
    // decimal separator, an optional exponent (e or E, optional sign, digits). No digit grouping,
    // no NaN or infinity; a number beyond the double range is bad text.
    static std::optional<double> ParseDouble(std::string_view text, std::string_view separator = ".");
    // As ParseDouble, and also bad text when the number is beyond the float range.
    static std::optional<float> ParseFloat(std::string_view text, std::string_view separator = ".");
};

}  // namespace strata
