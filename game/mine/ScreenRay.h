#pragma once
// The ray from a camera through a point of the screen, as the renderer projects the scene:
// a vertical field of view over the screen's height, the screen's aspect, looking along +z.
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace strata {

class Camera;

class ScreenRay {
public:
    // `screen` in pixels, origin bottom-left; the ray starts at the camera, direction unit length.
    static Ray FromCamera(const Camera& camera, Vector2 screen);
};

}  // namespace strata
