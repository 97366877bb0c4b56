#include "engine/text/NumberText.h"

#include "engine/text/FloatChars.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace strata {

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Adds one unit in the last place of a plain digit text ("9.9" -> "10.0").
void IncrementLastDigit(std::string& digits) {
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] == '.') continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// True when |value| lies exactly half-way between two texts with `decimals` digits, that is
// when |value| * 2^(decimals+1) is an odd integer (the only binary fractions that end in 5).
bool IsExactHalf(double magnitude, int decimals) {
    double scaled = std::ldexp(magnitude, decimals + 1);
    return std::isfinite(scaled) && std::floor(scaled) == scaled && std::fmod(scaled, 2.0) == 1.0;
}

std::string FixedDigits(double magnitude, int decimals) {
    // Enough room for the largest double written out in full plus the decimals.
    std::array<char, 400> buffer{};
    auto result = FloatChars::Fixed(buffer.data(), buffer.data() + buffer.size(), magnitude, decimals);
    return std::string(buffer.data(), result.ptr);
}

// Reads a plain C-form number ("-12.5e3"), correctly rounded; nullopt beyond the double range.
std::optional<double> ReadPlainDouble(const std::string& plain) {
#if defined(__cpp_lib_to_chars)
    double value = 0.0;
    auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec != std::errc{} || result.ptr != plain.data() + plain.size()) return std::nullopt;
    return value;
#else
    // The web build's library has no floating-point from_chars; a stream in the classic locale
    // reads the same way and ignores whatever locale the process runs in.
    std::istringstream in(plain);
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) return std::nullopt;
    return value;
#endif
}

std::string WithSeparator(std::string text, std::string_view separator) {
    auto dot = text.find('.');
    if (dot != std::string::npos && separator != ".") text.replace(dot, 1, separator);
    return text;
}

}  // namespace

std::string NumberText::FormatFixed(double value, int decimals, std::string_view separator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (decimals < 0) decimals = 0;
    if (decimals > 15) decimals = 15;

    double magnitude = std::fabs(value);
    std::string digits;
    if (IsExactHalf(magnitude, decimals)) {
        // One more digit is exact here (it ends in 5); drop it and round the magnitude up.
        digits = FixedDigits(magnitude, decimals + 1);
        digits.pop_back();
        if (!digits.empty() && digits.back() == '.') digits.pop_back();
        IncrementLastDigit(digits);
    } else {
        // Not a tie, so nearest rounding is the same in every rounding rule.
        digits = FixedDigits(magnitude, decimals);
    }

    bool allZero = digits.find_first_not_of("0.") == std::string::npos;
    if (value < 0 && !allZero) digits.insert(digits.begin(), '-');
    return WithSeparator(std::move(digits), separator);
}

std::string NumberText::FormatShortest(double value, std::string_view separator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    std::array<char, 64> buffer{};
    auto result = FloatChars::Shortest(buffer.data(), buffer.data() + buffer.size(), value);
    return WithSeparator(std::string(buffer.data(), result.ptr), separator);
}

std::optional<std::int32_t> NumberText::ParseInt(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (!IsDigit(c)) return std::nullopt;

    std::uint64_t magnitude = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec != std::errc{}) return std::nullopt;
    constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int32_t>::max();
    if (magnitude > kMaxPositive + (negative ? 1 : 0)) return std::nullopt;
    auto signedValue = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -signedValue : signedValue);
}

std::optional<double> NumberText::ParseDouble(std::string_view text, std::string_view separator) {
    if (separator.empty()) separator = ".";
    text = Trim(text);

    // Rewrite into the plain C form ("-12.5e3") while checking the grammar.
    std::string plain;
    plain.reserve(text.size());
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain.push_back('-');
        ++i;
    }
    std::size_t mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        plain.push_back(text[i++]);
        ++mantissaDigits;
    }
    if (text.substr(i).starts_with(separator)) {
        plain.push_back('.');
        i += separator.size();
        while (i < text.size() && IsDigit(text[i])) {
            plain.push_back(text[i++]);
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain.push_back(text[i++]);
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            plain.push_back(text[i++]);
            ++exponentDigits;
        }
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    return ReadPlainDouble(plain);
}

std::optional<float> NumberText::ParseFloat(std::string_view text, std::string_view separator) {
    auto value = ParseDouble(text, separator);
    if (!value) return std::nullopt;
    if (std::fabs(*value) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*value);
}

}  // namespace strata
