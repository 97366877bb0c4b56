/*
 * Runs one icon of a flight from its resting place to `destination`, where it switches itself off.
 * Enabling the object restarts the whole run: back to the start, a pop from nothing to full size,
 * and only when that tween completes does `_isMove` let Update move it.
 */
#include "game/ui/CoinsMove.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tweens.h"

namespace strata {

// Taken once, before any flight has moved the icon, so each later enable can begin from the same
// place.
void CoinsMove::Awake() { _startPosition = transform->position(); }

void CoinsMove::OnEnable() {
    _isMove = false;
    transform->SetPosition(_startPosition);
    Tweens::Kill(transform);
    if (Tweens::ReducedMotion()) {
        // No pop and no flight: the icon has nothing to say that the counter does not.
        transform->localScale = Vector3(1, 1, 1);
        gameObject->SetActive(false);
        return;
    }
    transform->localScale = Vector3(0, 0, 0);
    Tweens::Scale(transform, Vector3(1, 1, 1), Random::Range(0.1f, 0.25f))->SetEase(Ease::OutBounce).OnComplete([this] {
        _isMove = true;
    });
}

void CoinsMove::Update() {
    if (!_isMove) return;
    if (!destination) {
        _isMove = false;
        return;
    }
    Vector3 here = transform->position();
    Vector3 to = destination->position();
    if (math::Distance(here, to) > kArrived) {
        // The step scales with frame time: at speed 500 and a 0.02 s frame it is 10 units.
        transform->SetPosition(math::MoveTowards(here, to, moveSpeed * Time::deltaTime()));
        return;
    }
    gameObject->SetActive(false);
    _isMove = false;
}

void CoinsMove::Reflect() {
    Registrar<CoinsMove>("CoinsMove")
        .Field("destination", &CoinsMove::destination)
        .Field("moveSpeed", &CoinsMove::moveSpeed)
        .Field("isGem", &CoinsMove::isGem)
        .Field("startPosition", &CoinsMove::_startPosition)
        .Field("isMove", &CoinsMove::_isMove)
        .Operation("ChangeSpeed", &CoinsMove::ChangeSpeed);
}

}  // namespace strata
