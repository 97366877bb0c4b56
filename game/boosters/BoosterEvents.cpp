/*
 * Runs a caller's logging callback on the analytics component, provided the engine still counts
 * that component as live, and turns a standard exception into a warning.
 */
#include "game/boosters/BoosterEvents.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "game/ads/AnalyticEvents.h"

#include <exception>
#include <string>

namespace strata {

bool BoosterEvents::Send(const std::function<void(AnalyticEvents&)>& log) {
    AnalyticEvents* analytics = AnalyticEvents::Instance();
    if (!analytics || !Engine::HasCurrent() || !Engine::Current().IsLive(analytics)) return false;
    try {
        log(*analytics);
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("A booster analytics event failed: ") + e.what());
    }
    // True means the callback was run, even if it threw.
    return true;
}

}  // namespace strata
