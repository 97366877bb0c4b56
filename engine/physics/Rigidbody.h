#pragma once
// A body the physics step moves: gravity, drag, forces and impulses, and spin. Kinematic bodies
// are left where game code puts them. There is no ground: a falling body falls until it is turned off.
// A body whose isKinematic is switched off starts moving at the next step when a force is added
// to it, else within PhysicsSystem::kKinematicPollSteps steps.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"

#include <cstdint>

namespace strata {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class PhysicsSystem;

// Rigidbody::isKinematic: used as a bool. Every body switched off it is counted, so that the
// physics step looks among the bodies at rest for ones let go only after some body was.
class KinematicSwitch {
public:
    KinematicSwitch(bool on = false) : _on(on) {}
    KinematicSwitch(const KinematicSwitch&) = default;
    KinematicSwitch& operator=(const KinematicSwitch& other) { return *this = other._on; }
    KinematicSwitch& operator=(bool on) {
        _on = on;
        if (!on) ++s_switchedOff;
        return *this;
    }
    operator bool() const { return _on; }
    static std::uint64_t SwitchedOffCount() { return s_switchedOff; }

private:
    bool _on;
    static inline std::uint64_t s_switchedOff = 0;
};

class Rigidbody final : public Component {
public:
    float mass = 1.0f, drag = 0.0f, angularDrag = 0.05f;
    bool useGravity = true;
    KinematicSwitch isKinematic = false;
    Vector3 velocity{0, 0, 0}, angularVelocity{0, 0, 0};  // m/s, radians/s in world space

    // Force and Acceleration act over the next physics step; Impulse and VelocityChange at once.
    // A kinematic body ignores forces.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Spin as if the body were a unit ball of its mass.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect();

private:
    friend class PhysicsSystem;
    float InverseMass() const;
    static constexpr std::uint32_t kNoSlot = ~0u;
    std::uint32_t _slot = kNoSlot;
    PhysicsSystem* _system = nullptr;  // while registered
    Vector3 _acceleration{0, 0, 0};    // gathered forces of the coming step
    Vector3 _angularAcceleration{0, 0, 0};
};

}  // namespace strata

STRATA_ENUM_NAMES(strata::ForceMode, "Force", "Acceleration", "Impulse", "VelocityChange");
