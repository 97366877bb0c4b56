#pragma once
// Runs one of a component's callbacks (a lifecycle step, a delayed call, a bound operation) so
// that a failure is logged as "Type.what failed: ..." and the frame goes on with the next one.
#include "engine/core/Component.h"
#include "engine/log/Debug.h"

#include <exception>
#include <utility>

namespace strata {

// A template rather than a std::function: the frame loop calls it a few hundred times a frame.
template <class F>
void CallLoggingErrors(const char* what, Component* c, F&& call) {
    try {
        std::forward<F>(call)();
    } catch (const std::exception& e) {
        Debug::LogError(c->typeName() + "." + what + " failed: " + e.what());
    }
}

}  // namespace strata
