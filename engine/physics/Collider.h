#pragma once
// The shape of an object for trigger contacts and ray casts. A contact begins when two enabled
// colliders start to overlap and one of them is a trigger; colliders of one object or of one body
// never touch each other. A collider with no moving body counts as still: the physics step
// re-reads its pose now and then, every step while it keeps moving (see PhysicsSystem).
// Its body is looked up when it is enabled and when a body on it or a parent comes or goes.
// Shapes that override OnEnable, OnDisable or OnDestroy must call these.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsShape.h"

#include <cstdint>

namespace strata {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center{0, 0, 0};

    Rigidbody* attachedRigidbody() const;  // on this object or a parent

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The shape in world space for the object's pose.
    virtual WorldShape Shape(const Pose& pose) const = 0;
    // The shape's own sizes, so the physics step notices when game code changes them.
    virtual Vector4 Dimensions() const = 0;

    static void Reflect();

private:
    friend class PhysicsSystem;
    static constexpr std::uint32_t kNoSlot = ~0u;
    std::uint32_t _slot = kNoSlot;
};

}  // namespace strata
