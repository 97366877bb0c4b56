#pragma once
// A box turned with the object's rotation and stretched by its scale.
#include "engine/physics/Collider.h"

namespace strata {

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};
    WorldShape Shape(const Pose& pose) const override;
    Vector4 Dimensions() const override { return {size.x, size.y, size.z, 0}; }
    static void Reflect();
};

}  // namespace strata
