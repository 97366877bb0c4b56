#pragma once
// A ball; its radius grows with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace strata {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    WorldShape Shape(const Pose& pose) const override;
    Vector4 Dimensions() const override { return {radius, 0, 0, 0}; }
    static void Reflect();
};

}  // namespace strata
