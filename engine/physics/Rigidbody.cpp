/*
 * Turns forces and torques into gathered accelerations or direct velocity changes, and ties the
 * body's registration with the physics system to its enabled state. A force on a registered body
 * also wakes it in the system, which applies what was gathered.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/reflect/Reflect.h"

namespace strata {

// Mass 2 gives 0.5. Masses of 1e-7 or less, zero and negative ones included, all get 1e7, so
// nothing divides by zero.
float Rigidbody::InverseMass() const { return mass > 1e-7f ? 1.0f / mass : 1e7f; }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // Leaves before the wake, so a force on a kinematic body neither gathers nor disturbs the
    // system.
    if (isKinematic) return;
    if (_system) _system->Wake(*this);
    switch (mode) {
        // Calls before the same step add up: two forces of 10 on mass 2 gather an acceleration of
        // 10.
        case ForceMode::Force: _acceleration += force * InverseMass(); break;
        case ForceMode::Acceleration: _acceleration += force; break;
        case ForceMode::Impulse: velocity += force * InverseMass(); break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic) return;
    if (_system) _system->Wake(*this);
    switch (mode) {
        case ForceMode::Force: _angularAcceleration += torque * InverseMass(); break;
        case ForceMode::Acceleration: _angularAcceleration += torque; break;
        case ForceMode::Impulse: angularVelocity += torque * InverseMass(); break;
        case ForceMode::VelocityChange: angularVelocity += torque; break;
    }
}

void Rigidbody::OnEnable() { Engine::Current().System<PhysicsSystem>().Register(*this); }
void Rigidbody::OnDisable() { Engine::Current().System<PhysicsSystem>().Unregister(*this); }
void Rigidbody::OnDestroy() { Engine::Current().System<PhysicsSystem>().Unregister(*this); }

void Rigidbody::Reflect() {
    // isKinematic goes through a setter so that loading or editing it runs KinematicSwitch's
    // assignment, which counts bodies switched off. A write past that count could leave a released
    // body unnoticed by the poll.
    Registrar<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Property<bool>(
            "isKinematic", [](const Rigidbody& rb) -> bool { return rb.isKinematic; },
            [](Rigidbody& rb, bool on) { rb.isKinematic = on; })
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity);
}

}  // namespace strata
