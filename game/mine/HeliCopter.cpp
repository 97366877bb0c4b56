/*
 * Runs one box pickup as a chain of timed steps, each started through Then by the end of the one
 * before: StartWorking, LowerPicker, Grab, Going, Arrived. The steps read the route points that
 * AssignPath stores, so a new route belongs before StartWorking. They add up to 3 + 1 + 1.25 + 3 =
 * 8.25 seconds before MiningManager is told, and a missing point or picker does not shorten this,
 * since Then waits out the same time.
 */
#include "game/mine/HeliCopter.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "game/mine/MiningManager.h"

namespace strata {

namespace {
// A null tween passes straight through, so Then can still fall back to its timer.
TweenPtr Linear(TweenPtr tween) {
    if (tween) tween->SetEase(Ease::Linear);
    return tween;
}
}  // namespace

void HeliCopter::AssignPath(Transform* point, Transform* cp, Transform* gp) {
    _spawnPoint = point;
    _pickingPoint = cp;
    _endPoint = gp;
    if (_spawnPoint) transform->SetPosition(_spawnPoint->position());
    // Turned after the move, since the direction to the picking point depends on where it stands.
    if (_pickingPoint) transform->LookAt(_pickingPoint->position());
}

void HeliCopter::Then(const TweenPtr& tween, float seconds, std::function<void()> next) {
    if (tween) tween->OnComplete(std::move(next));
    else Invoke(std::move(next), seconds);
}

// ---- The flight ----

void HeliCopter::StartWorking(GameObject* target) {
    _target = target;
    TweenPtr in = _pickingPoint ? Linear(Tweens::Move(transform, _pickingPoint->position(), kFlightSeconds)) : nullptr;
    Then(in, kFlightSeconds, [this] { LowerPicker(); });
}

void HeliCopter::LowerPicker() {
    if (rod) Linear(Tweens::Scale(rod, Vector3(rod->localScale.x, 1.0f, rod->localScale.z), kLowerSeconds));
    // The picker's tween, not the rod's, decides when the grab starts.
    TweenPtr down =
        picker ? Linear(Tweens::LocalMove(
                     picker, Vector3(picker->localPosition.x, kPickerDown, picker->localPosition.z), kLowerSeconds))
               : nullptr;
    Then(down, kLowerSeconds, [this] { Grab(); });
}

void HeliCopter::Grab() {
    // About 4 seconds have passed since StartWorking stored the box, so it may be gone by now; the
    // flight then goes on without it.
    if (picker && Engine::Current().IsLive(_target)) _target->transform.SetParent(picker, true);
    const Vector3 closed = math::EulerAngles(_pickUpRotation);
    for (Transform* hand : hands)
        if (hand) Linear(Tweens::LocalRotate(hand, closed, kHandSeconds));
    if (rod)
        Linear(Tweens::Scale(rod, Vector3(rod->localScale.x, 0.0f, rod->localScale.z), kLiftSeconds))
            ->SetDelay(kGrabDelay);
    TweenPtr up = picker
                      ? Linear(Tweens::LocalMove(
                            picker, Vector3(picker->localPosition.x, kPickerUp, picker->localPosition.z), kLiftSeconds))
                      : nullptr;
    // The hands close in 0.2 seconds, so the lift, held back 0.25, starts after they have shut.
    // The time given to Then has to include that delay.
    if (up) up->SetDelay(kGrabDelay);
    Then(up, kGrabDelay + kLiftSeconds, [this] { Going(); });
}

void HeliCopter::Going() {
    TweenPtr out = _endPoint ? Linear(Tweens::Move(transform, _endPoint->position(), kFlightSeconds)) : nullptr;
    Then(out, kFlightSeconds, [this] { Arrived(); });
}

void HeliCopter::Arrived() {
    // Back to the spawn point, where it waits hidden for the next cycle, facing the way in.
    if (_spawnPoint) transform->SetPosition(_spawnPoint->position());
    if (_pickingPoint) transform->LookAt(_pickingPoint->position());
    for (Transform* hand : hands)
        if (hand) hand->SetRotation(_defaultRotation);
    _target = nullptr;
    // Told last: a StartWorking called from there would otherwise have its new target wiped by the
    // line above.
    if (MiningManager::Instance) MiningManager::Instance->HeliCopterGone();
}

void HeliCopter::Reflect() {
    Registrar<HeliCopter>("HeliCopter")
        .Field("rod", &HeliCopter::rod)
        .Field("picker", &HeliCopter::picker)
        .Field("hands", &HeliCopter::hands)
        .Field("_spawnPoint", &HeliCopter::_spawnPoint)
        .Field("_pickingPoint", &HeliCopter::_pickingPoint)
        .Field("_endPoint", &HeliCopter::_endPoint)
        .Field("_defaultRotation", &HeliCopter::_defaultRotation)
        .Field("_pickUpRotation", &HeliCopter::_pickUpRotation)
        .Operation("AssignPath", &HeliCopter::AssignPath)
        .Operation("StartWorking", &HeliCopter::StartWorking)
        .Operation("Going", &HeliCopter::Going);
}

}  // namespace strata
