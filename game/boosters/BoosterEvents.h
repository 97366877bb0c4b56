#pragma once
// The analytics events of the boosters and the shop go out through the analytics component
// when there is one; a scene without it (a test, a tool) plays on without events, and an event
// that fails never stops a purchase or a reward.
#include <functional>

namespace strata {

class AnalyticEvents;

class BoosterEvents {
public:
    // Runs `log` on the analytics component; false when there is none.
    static bool Send(const std::function<void(AnalyticEvents&)>& log);
};

}  // namespace strata
