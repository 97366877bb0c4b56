/*
 * Builds a world-space ray through a screen pixel from the camera's pose, vertical field of view
 * and the screen's aspect ratio.
 */
#include "game/mine/ScreenRay.h"

#include "engine/graphics/Graphics.h"
#include "engine/input/Screen.h"

namespace strata {

Ray ScreenRay::FromCamera(const Camera& camera, Vector2 screen) {
    const float width = static_cast<float>(std::max(1, Screen::width()));
    const float height = static_cast<float>(std::max(1, Screen::height()));
    const float halfHeight = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * math::Deg2Rad);
    // Pixels map to -1..1 on each axis, so the screen centre gives (0, 0, 1), straight ahead.
    const Vector3 local{(2.0f * screen.x / width - 1.0f) * halfHeight * (width / height),
                        (2.0f * screen.y / height - 1.0f) * halfHeight, 1.0f};
    const Transform& t = *camera.transform;
    return Ray{t.position(), glm::normalize(t.rotation() * local)};
}

}  // namespace strata
