#pragma once
// Making and killing tweens. Transform tweens target the Transform and link to its object.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace strata {

class Transform;

class Tweens {
public:
    static TweenPtr Move(Transform* t, Vector3 worldTo, float duration);
    static TweenPtr LocalMove(Transform* t, Vector3 localTo, float duration);
    // Turns along the shortest path to the world rotation given in Euler degrees.
    static TweenPtr Rotate(Transform* t, Vector3 worldEulerTo, float duration);
    static TweenPtr LocalRotate(Transform* t, Vector3 localEulerTo, float duration);
    // Turns to face the point (as seen from where the transform is when the tween starts).
    static TweenPtr LookAt(Transform* t, Vector3 worldPoint, float duration);
    // The same into `tween`: a look tween of `t` that has ended and that nothing else holds is
    // run again toward the new point rather than a new one made, for the turns that come one
    // after another (a miner at every point of its path). A running one is left alone: the
    // caller kills it first, or both run.
    static void LookAt(TweenPtr& tween, Transform* t, Vector3 worldPoint, float duration);
    static TweenPtr Scale(Transform* t, Vector3 to, float duration);  // local scale
    static TweenPtr Float(float from, float to, float duration, std::function<void(float)> setter);
    // Whole steps only; the last value set is exactly `to`.
    static TweenPtr Int(int from, int to, float duration, std::function<void(int)> setter);
    static TweenPtr Vector(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter);
    static int Kill(const void* target, bool complete = false);  // all tweens of a target; returns count
    static void KillAll();
    static int ActiveCount();
    // The player's reduced-motion setting, as the current engine's tweens follow it.
    static void SetReducedMotion(bool reduced);
    static bool ReducedMotion();
};

}  // namespace strata
