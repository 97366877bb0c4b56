#pragma once
// The desktop has no second finger: a turn of the wheel becomes a two-finger pinch around the
// cursor for one frame, so the game's pinch zoom works unchanged on desktop and in the simulator.
#include "engine/input/Touch.h"

#include <array>

namespace strata {

struct WheelPinchOptions {
    float spread = 200.0f;         // distance between the two fingers before the pinch, in pixels
    float pixelsPerNotch = 40.0f;  // how much one notch widens (forward) or narrows (back) it
    int firstFingerId = 1;         // finger 0 is the pointer
};

// Two Moved fingers either side of the cursor, with the deltas of the pinch. Feed them for one
// frame only; a forward turn (positive delta) spreads them, which zooms in.
std::array<Touch, 2> WheelPinch(Vector2 cursor, float wheelDelta, const WheelPinchOptions& options = {});

}  // namespace strata
