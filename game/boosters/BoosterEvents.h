#pragma once
// The analytics events of the boosters and the shop. They go through the analytics component's
// registered operations, so a scene without one (a test, a tool) plays on without events, and an
// event that fails never stops a purchase or a reward.
#include <string>

#include <nlohmann/json.hpp>

namespace strata {

using Json = nlohmann::json;

class BoosterEvents {
public:
    // Calls the analytics operation with one text argument; false when there was none to call.
    static bool Log(const std::string& operation, const std::string& text);
    // The same for an event without arguments.
    static bool Log(const std::string& operation);

private:
    static bool Call(const std::string& operation, const Json& args);
};

}  // namespace strata
