#pragma once
// World-space shapes of colliders, as the physics step caches them.
#include "engine/core/Math.h"

#include <cstdint>

namespace strata {

class Transform;

struct Aabb {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
    bool Contains(const Aabb& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && o.max.x <= max.x && o.max.y <= max.y &&
               o.max.z <= max.z;
    }
};

// Position, rotation and lossy scale in world space.
struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
};

// One walk up the parents; the same sums as Transform's own accessors.
Pose WorldPose(const Transform& t);
// The parent's pose of a transform (identity for a root).
Pose ParentPose(const Transform& t);

enum class ShapeKind : std::uint32_t { Sphere, Box, Capsule };

// Only floats and a 32-bit kind, so two shapes compare bytewise without padding.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    float radius = 0;                                     // sphere, capsule
    Vector3 center{0, 0, 0};                              // every kind: the middle of the shape
    Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box: its unit axes
    Vector3 half{0, 0, 0};                                // box: half extents along its axes
    Vector3 a{0, 0, 0};                                   // capsule: the ends of its inner segment
    Vector3 b{0, 0, 0};

    Aabb Bounds() const;
    bool SameAs(const WorldShape& o) const;
};

}  // namespace strata
