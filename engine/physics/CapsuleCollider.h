#pragma once
// A rod with round ends along one local axis; `height` includes the ends.
#include "engine/physics/Collider.h"

namespace strata {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 x, 1 y, 2 z
    WorldShape Shape(const Pose& pose) const override;
    Vector4 Dimensions() const override { return {radius, height, static_cast<float>(direction), 0}; }
    static void Reflect();
};

}  // namespace strata
