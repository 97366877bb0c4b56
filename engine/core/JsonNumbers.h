#pragma once
// Numbers read from JSON by the rules every loaded value follows: scene and prefab keys as
// much as component fields.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace strata {

using Json = nlohmann::json;

namespace detail {
// A number that the field's type cannot hold is refused rather than wrapped (2^32 into an int
// read as 0) or rounded to infinity (1e300 into a float).
template <class T>
std::string NumberFromJson(const Json& j, T& out) {
    if (!j.is_number()) return "expected a number";
    if constexpr (std::is_integral_v<T>) {
        using Limits = std::numeric_limits<T>;
        // Only a refusal needs the text, so a value that fits never builds it.
        auto range = [] {
            return "expected a whole number from " + std::to_string(Limits::min()) + " to " +
                   std::to_string(Limits::max());
        };
        if (j.is_number_unsigned()) {
            auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(Limits::max())) return range();
            out = static_cast<T>(v);
            return {};
        }
        if (j.is_number_integer()) {
            auto v = j.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())) return range();
            } else {
                if (v < static_cast<std::int64_t>(Limits::min()) || v > static_cast<std::int64_t>(Limits::max()))
                    return range();
            }
            out = static_cast<T>(v);
            return {};
        }
        double d = j.get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) return "expected a whole number";
        // Both ends as doubles: the upper one is a power of two, so "below it" is exact.
        const double low = static_cast<double>(Limits::min());
        const double high = static_cast<double>(Limits::max()) + 1.0;
        if (d < low || d >= high) return range();
        out = static_cast<T>(d);
        return {};
    } else {
        double d = j.get<double>();
        if (!std::isfinite(d)) return "expected a finite number";
        if (std::abs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            return "expected a number within +-" + std::to_string(std::numeric_limits<T>::max());
        out = static_cast<T>(d);
        return {};
    }
}
}  // namespace detail

namespace detail {
// A vector or colour: an array of at least `minimum` and at most `n` numbers.
inline std::string FloatsFromJson(const Json& j, float* out, std::size_t n, std::size_t minimum) {
    if (!j.is_array() || j.size() < minimum || j.size() > n)
        return "expected an array of " + std::to_string(n) + " numbers";
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto err = NumberFromJson(j[i], out[i]);
        if (!err.empty()) return "[" + std::to_string(i) + "]: " + err;
    }
    return {};
}
}  // namespace detail

}  // namespace strata
