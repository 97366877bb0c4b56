#pragma once
// Values the remote configuration holds: defaults are whole or floating-point numbers; fetched
// values may also be texts. All are read back as text.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace strata {

using RemoteDefaultValue = std::variant<std::int64_t, double>;
using RemoteValue = std::variant<std::int64_t, double, std::string>;

// Integers in decimal, floating-point numbers in the current culture's shortest exact form, so
// that the culture's parser reads the same number back.
std::string RemoteValueText(const RemoteValue& value);
std::string RemoteValueText(const RemoteDefaultValue& value);
// A JSON number, text or boolean as a remote value; nullopt for null, arrays and objects.
std::optional<RemoteValue> RemoteValueFromJson(const nlohmann::json& j);

}  // namespace strata
