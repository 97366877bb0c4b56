#pragma once
// The driver's last word on how values look on the wire. Fields of single precision reach JSON
// as doubles carrying the float's binary noise (0.1f as 0.10000000149011612); such numbers are
// written as the float's shortest text instead, so a script compares against 0.1.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace strata {

class ValueEncoding {
public:
    static nlohmann::json Encode(nlohmann::json value);
    static double ShortestFloat(float value);
    // JSON equality after both sides are encoded, numbers compared by value (1 equals 1.0).
    static bool Same(const nlohmann::json& a, const nlohmann::json& b);
    // JSON has no infinity or NaN (they would be written as null): the JSON pointer of the first
    // such number in the value ("" for the value itself), or nothing when every number is finite.
    static std::optional<std::string> NonFinite(const nlohmann::json& value);
};

}  // namespace strata
