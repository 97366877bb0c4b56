#pragma once
// The text form of a driver path, parsed: a root, then steps.
//
//   Type  Type[i]  Type{field=value}  /Scene/Object/Child:Type  /Scene/Object  Preferences  Time  Screen
//   steps: .field  [i]  [key]  :Type
//
// Keys and filter values are written as in JSON; a text that is not JSON counts as a string, so
// `[World_0]` and `{myRewardType=FreeGems}` need no quotes.
#include "automation/PathError.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace strata {

struct PathStep {
    enum class Kind { Field, Element, Component };
    Kind kind = Kind::Field;
    std::string name;                // a field or type name, or an element's key as text
    std::optional<long long> index;  // an element written as a whole number
    bool operator==(const PathStep&) const = default;
};

struct PathRoot {
    enum class Kind { Type, Object, Preferences, Time, Screen };
    Kind kind = Kind::Type;
    std::string typeName;
    std::optional<long long> index;  // Type[i]
    bool hasFilter = false;          // Type{steps=value}
    std::vector<PathStep> filterSteps;
    nlohmann::json filterValue;
    // Object roots: the object path. Without ":Type" the text may run on into steps (names may
    // hold dots), so `objectPath` holds the whole remainder for the resolver to split.
    std::string objectPath;
    bool objectSplitPending = false;
};

struct ParsedPath {
    PathRoot root;
    std::vector<PathStep> steps;
};

class PathSyntax {
public:
    // Throws PathError (invalid) with the position of the fault.
    static ParsedPath Parse(std::string_view text);
    // Steps alone: ".a[1]:B.c". A bare name at the start counts as ".name".
    static std::vector<PathStep> ParseSteps(std::string_view text);
    // A key or filter value: JSON if it reads as JSON, else the text itself.
    static nlohmann::json LooseValue(std::string_view text);
    static bool IsIdentifier(std::string_view text);
};

}  // namespace strata
