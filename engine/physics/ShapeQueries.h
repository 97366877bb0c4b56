#pragma once
// Exact overlap and ray tests between world shapes: sphere, oriented box and capsule.
#include "engine/physics/PhysicsShape.h"

namespace strata {

// Touching counts as overlapping.
bool ShapesOverlap(const WorldShape& s, const WorldShape& t);

struct ShapeHit {
    float distance = 0;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
};

// `direction` is of unit length. A ray that starts inside a shape does not hit it.
bool RaycastShape(const WorldShape& s, const Vector3& origin, const Vector3& direction, float maxDistance,
                  ShapeHit& hit);
bool RaycastAabb(const Aabb& box, const Vector3& origin, const Vector3& inverseDirection, float maxDistance);

}  // namespace strata
