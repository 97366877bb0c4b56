#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tween/TweenSystem.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace strata {

namespace {

TweenSystem& System() { return Engine::Current().System<TweenSystem>(); }

// Registered at once but first advanced in a later AfterUpdate, which leaves the caller time to
// chain delay, ease and loops onto the result.
TweenPtr Make(float duration, std::function<void()> capture, std::function<void(float)> apply) {
    auto tween = std::make_shared<Tween>(duration, std::move(capture), std::move(apply));
    System().Add(tween);
    return tween;
}

// Progress 1 gives the end value itself, not a sum that rounds near it.
Vector3 Mix(const Vector3& from, const Vector3& to, float p) {
    if (p == 1.0f) return to;
    if (p == 0.0f) return from;
    // Progress is not clamped, so overshooting curves work: from 0 to 10 at 1.1 gives 11.
    return from + (to - from) * p;
}

Quaternion Turn(const Quaternion& from, const Quaternion& to, float p) {
    if (p == 1.0f) return to;
    if (p == 0.0f) return from;
    return glm::normalize(glm::slerp(from, to, p));  // takes the short way round
}

TweenPtr OnTransform(Transform* t, TweenPtr tween) {
    // The target is the Transform's address, so Kill finds these tweens by the Transform and not
    // by its GameObject.
    tween->SetTarget(t).SetLink(t->gameObject());
    return tween;
}

// A tween of no transform is a mistake in the caller; it gets a dead tween rather than a crash.
TweenPtr Missing(const char* what) {
    Debug::LogError(std::string("Tweens::") + what + ": no transform given");
    auto tween = std::make_shared<Tween>(0.0f, nullptr, nullptr);
    // Never added to the system, so nothing runs; the caller can still chain setters on the
    // result.
    tween->Kill();
    return tween;
}

}  // namespace

TweenPtr Tweens::Move(Transform* t, Vector3 worldTo, float duration) {
    if (!t) return Missing("Move");
    auto from = std::make_shared<Vector3>();
    return OnTransform(t, Make(
                              duration, [t, from] { *from = t->position(); },
                              [t, from, worldTo](float p) { t->SetPosition(Mix(*from, worldTo, p)); }));
}

TweenPtr Tweens::LocalMove(Transform* t, Vector3 localTo, float duration) {
    if (!t) return Missing("LocalMove");
    auto from = std::make_shared<Vector3>();
    return OnTransform(t, Make(
                              duration, [t, from] { *from = t->localPosition; },
                              [t, from, localTo](float p) { t->localPosition = Mix(*from, localTo, p); }));
}

TweenPtr Tweens::Rotate(Transform* t, Vector3 worldEulerTo, float duration) {
    if (!t) return Missing("Rotate");
    auto from = std::make_shared<Quaternion>();
    Quaternion to = math::Euler(worldEulerTo);
    return OnTransform(t, Make(
                              duration, [t, from] { *from = t->rotation(); },
                              [t, from, to](float p) { t->SetRotation(Turn(*from, to, p)); }));
}

TweenPtr Tweens::LocalRotate(Transform* t, Vector3 localEulerTo, float duration) {
    if (!t) return Missing("LocalRotate");
    auto from = std::make_shared<Quaternion>();
    Quaternion to = math::Euler(localEulerTo);
    return OnTransform(t, Make(
                              duration, [t, from] { *from = t->localRotation; },
                              [t, from, to](float p) { t->localRotation = Turn(*from, to, p); }));
}

namespace {
struct LookSpan {
    Transform* t;
    Vector3 point;
    Quaternion from, to;
};
constexpr char kLookKind = 0;  // its address tells look tweens apart
}  // namespace

TweenPtr Tweens::LookAt(Transform* t, Vector3 worldPoint, float duration) {
    if (!t) return Missing("LookAt");
    auto span = std::make_shared<LookSpan>();
    span->t = t;
    span->point = worldPoint;
    LookSpan* s = span.get();  // one pointer: the functions keep it without an allocation
    TweenPtr tween = Make(
        duration,
        [s] {
            s->from = s->t->rotation();
            Vector3 dir = s->point - s->t->position();
            s->to = glm::dot(dir, dir) < 1e-12f ? s->from : math::LookRotation(dir);
        },
        [s](float p) { s->t->SetRotation(Turn(s->from, s->to, p)); });
    tween->_state = std::move(span);
    tween->_kind = &kLookKind;
    return OnTransform(t, std::move(tween));
}

void Tweens::LookAt(TweenPtr& tween, Transform* t, Vector3 worldPoint, float duration) {
    // use_count 1: the tween system let go of it at its last sweep, and no one else keeps it.
    if (!t || !tween || tween->IsActive() || tween.use_count() != 1 || tween->_kind != &kLookKind ||
        static_cast<LookSpan*>(tween->_state.get())->t != t) {
        tween = LookAt(t, worldPoint, duration);
        return;
    }
    static_cast<LookSpan*>(tween->_state.get())->point = worldPoint;
    tween->Rearm(duration);
    System().Add(tween);
    OnTransform(t, tween);
}

TweenPtr Tweens::Scale(Transform* t, Vector3 to, float duration) {
    if (!t) return Missing("Scale");
    auto from = std::make_shared<Vector3>();
    return OnTransform(t, Make(
                              duration, [t, from] { *from = t->localScale; },
                              [t, from, to](float p) { t->localScale = Mix(*from, to, p); }));
}

TweenPtr Tweens::Float(float from, float to, float duration, std::function<void(float)> setter) {
    return Make(duration, nullptr, [from, to, setter = std::move(setter)](float p) {
        if (setter) setter(p == 1.0f ? to : (p == 0.0f ? from : from + (to - from) * p));
    });
}

TweenPtr Tweens::Int(int from, int to, float duration, std::function<void(int)> setter) {
    return Make(duration, nullptr, [from, to, setter = std::move(setter)](float p) {
        // Taken in double, because to - from can overflow int, as from -2000000000 to 2000000000.
        double span = static_cast<double>(to) - static_cast<double>(from);
        // Rounds to the nearest whole number: from 0 to 10 at 0.26 gives 3.
        int value = p == 1.0f ? to : static_cast<int>(std::lround(from + span * p));
        if (setter) setter(value);
    });
}

TweenPtr Tweens::Vector(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter) {
    return Make(duration, nullptr, [from, to, setter = std::move(setter)](float p) {
        if (setter) setter(Mix(from, to, p));
    });
}

// A null target matches the tweens that have none set, such as those from Float.
int Tweens::Kill(const void* target, bool complete) { return System().Kill(target, complete); }
void Tweens::KillAll() { System().KillAll(); }
int Tweens::ActiveCount() { return System().ActiveCount(); }

void Tweens::SetReducedMotion(bool reduced) { System().SetReducedMotion(reduced); }

bool Tweens::ReducedMotion() { return System().reducedMotion(); }

// Tweens are made in code, not in scene files: there is nothing to register yet.
void RegisterTweenTypes() {}

}  // namespace strata
