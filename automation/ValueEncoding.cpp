/*
 * Rewrites JSON trees so that single-precision numbers carry their short decimal form. Encode
 * walks a value recursively and hands qualifying numbers to ShortestFloat; Same compares two
 * values after that walk. NonFinite is a separate read-only search, and no state is kept between
 * calls.
 */
#include "automation/ValueEncoding.h"

#include "engine/text/FloatChars.h"
#include "engine/text/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace strata {

double ValueEncoding::ShortestFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    std::array<char, 32> buffer{};
    auto written = FloatChars::Shortest(buffer.data(), buffer.data() + buffer.size(), value);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
    // Parsing the digits as a double is what drops the noise: widening 0.1f directly would bring
    // it back, so that is only the fallback.
    return NumberText::ParseDouble(text).value_or(static_cast<double>(value));
}

nlohmann::json ValueEncoding::Encode(nlohmann::json value) {
    if (value.is_number_float()) {
        double d = value.get<double>();
        float f = static_cast<float>(d);
        // Only a double that a float holds exactly came (or could have come) from a float.
        if (std::isfinite(d) && static_cast<double>(f) == d) return ShortestFloat(f);
        // 0.1 as a double ends here, since no float equals it, so encoding it again changes
        // nothing.
        return value;
    }
    if (value.is_array() || value.is_object())
        for (auto& element : value) element = Encode(std::move(element));
    return value;
}

// The path is built as the recursion unwinds: for {"a":[1,inf]} the array returns "/1" and the
// object "/a/1".
std::optional<std::string> ValueEncoding::NonFinite(const nlohmann::json& value) {
    if (value.is_number_float()) {
        if (std::isfinite(value.get<double>())) return std::nullopt;
        return std::string();
    }
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            if (auto inner = NonFinite(value[i])) return "/" + std::to_string(i) + *inner;
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            if (auto inner = NonFinite(it.value())) return "/" + it.key() + *inner;
    }
    return std::nullopt;
}

bool ValueEncoding::Same(const nlohmann::json& a, const nlohmann::json& b) { return Encode(a) == Encode(b); }

}  // namespace strata
