/*
 * Builds a capsule in world space as an inner segment with a radius around it.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/reflect/Reflect.h"

namespace strata {

WorldShape CapsuleCollider::Shape(const Pose& pose) const {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    int d = direction < 0 || direction > 2 ? 1 : direction;
    Vector3 scale = glm::abs(pose.scale);
    // The cross-section stays round under uneven scale, so the larger of the two cross scales
    // counts.
    float across = std::max(scale[(d + 1) % 3], scale[(d + 2) % 3]);
    s.radius = std::abs(radius) * across;
    // Height 2 and radius 0.5 at scale 1 put the segment ends 0.5 from the center. A height below
    // twice the radius shrinks the segment to a point, which leaves a sphere.
    float halfHeight = std::max(std::abs(height) * scale[d] * 0.5f, s.radius);
    Vector3 along{0, 0, 0};
    along[d] = 1;
    along = pose.rotation * along * (halfHeight - s.radius);
    s.center = pose.position + pose.rotation * (pose.scale * center);
    s.a = s.center - along;
    s.b = s.center + along;
    return s;
}

void CapsuleCollider::Reflect() {
    Registrar<CapsuleCollider, Collider>("CapsuleCollider")
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

}  // namespace strata
