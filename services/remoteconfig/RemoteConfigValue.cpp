/*
 * Converts JSON to remote values and those to text, keeping JSON integers that fit as integers so
 * that they print without the culture's number format.
 */
#include "services/remoteconfig/RemoteConfigValue.h"

#include <limits>

#include "engine/text/Culture.h"

namespace strata {

std::string RemoteValueText(const RemoteValue& value) {
    if (auto i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&value)) return Culture::FormatNumber(*d);
    return std::get<std::string>(value);
}

std::string RemoteValueText(const RemoteDefaultValue& value) {
    if (auto i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    return Culture::FormatNumber(std::get<double>(value));
}

std::optional<RemoteValue> RemoteValueFromJson(const nlohmann::json& j) {
    // Tested first because is_number_integer is also true for unsigned numbers.
    // 9223372036854775807 still fits and stays an integer; one more becomes a double instead of
    // wrapping to a negative.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(u);
        return j.get<double>();
    }
    if (j.is_number_integer()) return j.get<std::int64_t>();
    if (j.is_number_float()) return j.get<double>();
    if (j.is_string()) return j.get<std::string>();
    if (j.is_boolean()) return std::string(j.get<bool>() ? "true" : "false");
    return std::nullopt;
}

}  // namespace strata
