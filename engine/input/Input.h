#pragma once
// What the game reads of the player's fingers, pointer and keys in the current frame.
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <vector>

namespace strata {

class Input {
public:
    static int touchCount();
    // A touch by index in this frame's list; out of range gives a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // The desktop pointer, or the first finger where there is none. Only button 0 exists.
    static Vector2 mousePosition();
    static bool mousePresent();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static int screenWidth();
    static int screenHeight();
};

}  // namespace strata
