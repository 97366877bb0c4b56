#pragma once
// Floating-point std::to_chars where the library has it (g++); the web toolchain's library has
// only the integer forms, so there the same texts are made with fmt: the shortest digits that
// read back to the same value, written plain or with an exponent, whichever is shorter (plain
// on a tie), or a fixed number of decimals.
#include <charconv>
#include <cstddef>
#include <system_error>

#if !defined(__cpp_lib_to_chars)
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#endif

namespace strata {

struct FloatChars {
    template <typename T>
    static std::to_chars_result Shortest(char* first, char* last, T value) {
#if defined(__cpp_lib_to_chars)
        return std::to_chars(first, last, value);
#else
        return Put(first, last, ShortestText(value));
#endif
    }

    static std::to_chars_result Fixed(char* first, char* last, double value, int decimals) {
#if defined(__cpp_lib_to_chars)
        return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
#else
        return Put(first, last, fmt::format("{:.{}f}", value, decimals));
#endif
    }

#if !defined(__cpp_lib_to_chars)
private:
    static std::to_chars_result Put(char* first, char* last, const std::string& text) {
        if (static_cast<std::ptrdiff_t>(text.size()) > last - first) return {last, std::errc::value_too_large};
        return {std::copy(text.begin(), text.end(), first), std::errc{}};
    }

    template <typename T>
    static std::string ShortestText(T value) {
        // fmt's default form has the shortest digits that read back; take them and their place.
        const std::string text = fmt::format("{}", value);
        if (text.find_first_of("0123456789") == std::string::npos) return text;  // inf, nan
        const bool negative = text.front() == '-';
        const std::string body = text.substr(negative ? 1 : 0);
        const std::size_t e = body.find('e');
        const std::string mantissa = body.substr(0, e);
        const int shift = e == std::string::npos ? 0 : std::atoi(body.c_str() + e + 1);
        const std::size_t dot = mantissa.find('.');
        std::string digits = mantissa.substr(0, dot);
        int point = static_cast<int>(digits.size()) + shift;  // digits before the decimal point
        if (dot != std::string::npos) digits += mantissa.substr(dot + 1);
        while (digits.size() > 1 && digits.front() == '0') {
            digits.erase(digits.begin());
            --point;
        }
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        const std::string sign = negative ? "-" : "";
        if (digits == "0") return sign + "0";

        const int exponent = point - 1;
        const int count = static_cast<int>(digits.size());
        std::string scientific = sign + digits.substr(0, 1);
        if (count > 1) scientific += "." + digits.substr(1);
        const int magnitude = exponent < 0 ? -exponent : exponent;
        scientific += std::string(exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);

        std::string plain;
        if (point <= 0) plain = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
        else if (point >= count) plain = digits + std::string(static_cast<std::size_t>(point - count), '0');
        else
            plain = digits.substr(0, static_cast<std::size_t>(point)) + "." +
                    digits.substr(static_cast<std::size_t>(point));
        plain = sign + plain;
        return plain.size() <= scientific.size() ? plain : scientific;
    }
#endif
};

}  // namespace strata
