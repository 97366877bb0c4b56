#pragma once
// What a platform hands the input model for one frame.
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <optional>
#include <vector>

namespace strata {

// A desktop pointer. While its button is held it also acts as finger 0.
struct MouseSample {
    Vector2 position{0, 0};  // screen pixels, origin bottom-left
    bool leftButton = false;
    Vector2 scrollDelta{0, 0};  // wheel notches turned during the frame
};

struct InputFrame {
    // Every finger on the glass this frame. A zero deltaPosition is filled in from the finger's
    // position in the previous frame; a finger left out is simply gone.
    std::vector<Touch> touches;
    std::optional<MouseSample> mouse;
    std::vector<KeyCode> keysDown;  // went down since the previous frame
    std::vector<KeyCode> keysHeld;  // held at the end of the frame (keys that went down count as held)
};

}  // namespace strata
