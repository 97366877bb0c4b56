#pragma once
// A transform and its parents as they were last read. Comparing the local poses along the chain
// tells whether the world pose may have changed, much more cheaply than working it out again.
#include "engine/physics/PhysicsShape.h"

#include <vector>

namespace strata {

class PoseChain {
public:
    // Reads the world pose of `t` (identity for none) and remembers the chain.
    Pose Read(const Transform* t);
    // True when `t` and every parent still have the local poses and parents last read.
    bool Still(const Transform* t) const;
    void Clear() { _links.clear(); }

private:
    struct Link {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    std::vector<Link> _links;  // `t` first, its root last
};

}  // namespace strata
