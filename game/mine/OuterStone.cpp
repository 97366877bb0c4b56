/*
 * Lets a stone outside the layers be knocked loose once by an axe. An ordinary stone falls under
 * physics and is hidden after a delay. A gem flies to the gem counter, steered by Update, and
 * PayGems then pays and hides it. Both ways report the stone's id to MiningManager, but at
 * different moments: a falling stone at the hit, a gem at the payment.
 */
#include "game/mine/OuterStone.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/graphics/Graphics.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/GameManager.h"
#include "game/mine/MiningManager.h"
#include "game/mine/ParticleManager.h"
#include "game/mine/ScreenRay.h"

namespace strata {

void OuterStone::Awake() {
    _rigidbody = GetComponent<Rigidbody>();
    _collider = GetComponent<Collider>();
}

void OuterStone::OnTriggerEnter(Collider& other) {
    // The latch is never reset here, so further axe contacts cannot start a second fall or a
    // second payment.
    if (!other.CompareTag("Axe") || _isCollide) return;
    _isCollide = true;
    if (isGem) StartFlight();
    else Fall();
}

void OuterStone::Fall() {
    // As a trigger the stone would pass through everything; it has to be solid to land on
    // something.
    if (_collider) _collider->isTrigger = false;
    if (_rigidbody) {
        _rigidbody->useGravity = true;
        // Cleared before the impulse, since forces do not move a kinematic body.
        _rigidbody->isKinematic = false;
        _rigidbody->AddForce(Vector3(0, 1, 0), ForceMode::Impulse);
    }
    // Marked at once: a stone that is falling when the game is left stays gone.
    if (MiningManager::Instance) MiningManager::Instance->StoneDropped(id);
    Invoke("Hide", kFallSeconds);
}

void OuterStone::StartFlight() {
    _target = GameManager::Instance ? GameManager::Instance->gemTargetPosition : nullptr;
    if (ParticleManager::Instance) ParticleManager::Instance->ShowStarParticle(transform);
    _flying = true;
    if (!_target) {
        // Nowhere to fly: the gems are still the player's.
        Debug::Log("OuterStone: the economy has no gem target; the gems are paid where the stone stands");
        // Stops Update before it uses the missing target, and keeps it from scheduling a second
        // payment.
        _arrived = true;
        Invoke("PayGems", kPayDelay);
    }
}

// Needs a live target, which Update checks first. A counter on a screen-space canvas has no useful
// world position, so a point at fixed depth on the camera ray through it is used, worked out anew
// each frame as the camera moves.
Vector3 OuterStone::TargetPoint() const {
    if (const auto* rt = _target->gameObject()->GetComponent<RectTransform>()) {
        const Canvas* canvas = rt->canvas();
        if (canvas && canvas->isScreenSpace()) {
            if (const Camera* camera = Camera::main()) {
                Ray ray = ScreenRay::FromCamera(*camera, rt->screenCenter());
                return ray.origin + ray.direction * kScreenTargetDepth;
            }
        }
    }
    return _target->position();
}

void OuterStone::Update() {
    if (!_flying || _arrived) return;
    // A counter that went away leaves the gem where it is, unpaid, until the world comes back.
    if (!Engine::Current().IsLive(_target)) return;
    const Vector3 target = TargetPoint();
    if (math::Distance(transform->position(), target) > kArrivedWithin) {
        transform->SetPosition(math::MoveTowards(transform->position(), target, kFlightSpeed * Time::deltaTime()));
        return;
    }
    // Set together with the scheduling, so the following frames do not queue PayGems again during
    // the delay.
    _arrived = true;
    Invoke("PayGems", kPayDelay);
}

void OuterStone::PayGems() {
    if (GameManager::Instance) GameManager::Instance->UpdateDiamonds(gemsToGiven, true);
    // The gem is marked only now, with the payment; one abandoned in mid-flight is therefore still
    // there after a reload and can be earned.
    if (MiningManager::Instance) MiningManager::Instance->StoneDropped(id);
    _flying = false;
    Hide();
}

void OuterStone::Hide() { gameObject->SetActive(false); }

// Hide and PayGems are also the strings given to Invoke, so rename them in both places.
void OuterStone::Reflect() {
    Registrar<OuterStone>("OuterStone")
        .Field("id", &OuterStone::id)
        .Field("isGem", &OuterStone::isGem)
        .Field("gemsToGiven", &OuterStone::gemsToGiven)
        .Field("_rigidbody", &OuterStone::_rigidbody)
        .Field("_collider", &OuterStone::_collider)
        .Field("_isCollide", &OuterStone::_isCollide)
        .Field("_target", &OuterStone::_target)
        .Field("_flying", &OuterStone::_flying)
        .Operation("Hide", &OuterStone::Hide)
        .Operation("PayGems", &OuterStone::PayGems);
}

}  // namespace strata
