#include "engine/input/WheelPinch.h"

#include <algorithm>
#include <cmath>

namespace strata {

std::array<Touch, 2> WheelPinch(Vector2 cursor, float wheelDelta, const WheelPinchOptions& options) {
    float before = std::max(options.spread, 2.0f) * 0.5f;
    if (!std::isfinite(wheelDelta)) wheelDelta = 0.0f;
    // The fingers never meet or cross, however far the wheel turns back.
    float after = std::max(before + wheelDelta * options.pixelsPerNotch * 0.5f, 1.0f);
    Vector2 offset(after, 0.0f), move(after - before, 0.0f);
    Touch left{options.firstFingerId, cursor - offset, -move, TouchPhase::Moved};
    Touch right{options.firstFingerId + 1, cursor + offset, move, TouchPhase::Moved};
    return {left, right};
}

}  // namespace strata
