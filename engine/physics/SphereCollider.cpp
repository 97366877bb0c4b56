/*
 * Places the ball's local centre and radius in the world for a given pose, and registers the
 * radius for reflection.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/reflect/Reflect.h"

namespace strata {

WorldShape SphereCollider::Shape(const Pose& pose) const {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    Vector3 scale = glm::abs(pose.scale);
    s.center = pose.position + pose.rotation * (pose.scale * center);
    // Radius 0.5 under scale (1, -3, 2) gives 1.5.
    s.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    return s;
}

void SphereCollider::Reflect() {
    Registrar<SphereCollider, Collider>("SphereCollider").Field("radius", &SphereCollider::radius);
}

}  // namespace strata
