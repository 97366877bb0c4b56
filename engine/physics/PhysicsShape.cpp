/*
 * Works out world poses by walking up the parents, and gives cached shapes their bounds and a
 * bytewise comparison.
 */
#include "engine/physics/PhysicsShape.h"

#include "engine/core/Transform.h"

#include <cstring>

namespace strata {

Pose WorldPose(const Transform& t) {
    Pose pose{t.localPosition, t.localRotation, t.localScale};
    for (const Transform* a = t.parent(); a; a = a->parent()) {
        // Scale, then rotate, then shift: a child at x 1 under an unrotated parent at x 10 with
        // scale 2 ends up at x 12.
        pose.position = a->localRotation * (a->localScale * pose.position) + a->localPosition;
        pose.rotation = a->localRotation * pose.rotation;
        pose.scale = a->localScale * pose.scale;
    }
    return pose;
}

Pose ParentPose(const Transform& t) { return t.parent() ? WorldPose(*t.parent()) : Pose{}; }

Aabb WorldShape::Bounds() const {
    switch (kind) {
        case ShapeKind::Sphere: return {center - Vector3(radius), center + Vector3(radius)};
        case ShapeKind::Box: {
            // Each world extent adds up the absolute share of all three box axes. Half extents of
            // 1 turned 45 degrees about z give about 1.41 in x and y and 1 in z.
            Vector3 e = glm::abs(axis[0]) * half.x + glm::abs(axis[1]) * half.y + glm::abs(axis[2]) * half.z;
            return {center - e, center + e};
        }
        case ShapeKind::Capsule: return {glm::min(a, b) - Vector3(radius), glm::max(a, b) + Vector3(radius)};
    }
    return {center, center};
}

// The same bits or not: a shape that has not moved is found without a float compare each.
bool WorldShape::SameAs(const WorldShape& o) const {
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): no padding, below
    return std::memcmp(this, &o, sizeof(WorldShape)) == 0;
}

// One kind, one radius and seven vectors of three make 23; padding bytes would make equal shapes
// compare as different.
static_assert(sizeof(WorldShape) == sizeof(float) * 23, "WorldShape must have no padding");

}  // namespace strata
