/*
 * Drives the rotation with one looping tween per enable, laying each angle on the rotation found
 * at OnEnable; OnDisable puts that rotation back, so repeated runs do not drift.
 */
#include "game/mine/RotorSpin.h"

#include "engine/reflect/Reflect.h"

namespace strata {

void RotorSpin::OnEnable() {
    _rest = transform->localRotation;
    // A zero axis cannot be normalised, so it falls back to local y.
    const Vector3 around = glm::length(axis) > 0 ? glm::normalize(axis) : Vector3(0, 1, 0);
    Transform* t = transform;
    const Quaternion rest = _rest;
    _spin = Tweens::Float(0.0f, 360.0f, turnSeconds > 0 ? turnSeconds : 0.25f, [t, rest, around](float degrees) {
        t->localRotation = rest * math::AngleAxis(degrees * math::Deg2Rad, around);
    });
    _spin->SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart).SetTarget(transform).SetLink(gameObject);
}

void RotorSpin::OnDisable() {
    if (_spin) _spin->Kill();
    _spin.reset();
    transform->localRotation = _rest;
}

void RotorSpin::Reflect() {
    Registrar<RotorSpin>("RotorSpin").Field("axis", &RotorSpin::axis).Field("turnSeconds", &RotorSpin::turnSeconds);
}

}  // namespace strata
