/*
 * Turns a box's local size and center into an oriented box in world space.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/reflect/Reflect.h"

namespace strata {

WorldShape BoxCollider::Shape(const Pose& pose) const {
    WorldShape s;
    s.kind = ShapeKind::Box;
    glm::mat3 m = glm::mat3_cast(pose.rotation);
    for (int i = 0; i < 3; ++i) s.axis[i] = m[i];
    s.center = pose.position + m * (pose.scale * center);
    // The absolute value keeps mirrored objects valid: size 2 at scale -3 gives a half extent of
    // 3.
    s.half = glm::abs(size * pose.scale) * 0.5f;
    return s;
}

void BoxCollider::Reflect() { Registrar<BoxCollider, Collider>("BoxCollider").Field("size", &BoxCollider::size); }

}  // namespace strata
