#pragma once
// Calls into parts of the game that may not be in this build or this scene yet, by their
// registered names: the first live component of a type, and one of its operations.
#include "engine/reflect/Codec.h"

#include <string>

namespace strata {

class Component;

class NamedCall {
public:
    // The first live component whose type is (or derives from) `type`, active or not.
    static Component* FirstOfType(const std::string& type);
    // False when there is no such component or it has no operation of that name taking
    // `args.size()` arguments; whatever the operation throws passes on to the caller.
    static bool Call(Component* target, const std::string& operation, const Json& args = Json::array());
    static bool Call(const std::string& type, const std::string& operation, const Json& args = Json::array());
};

}  // namespace strata
