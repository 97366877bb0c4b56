/*
 * Adds up axe and drill contacts until a random limit is reached, then hands the piece to physics
 * and hides it two seconds later. OnTriggerEnter keeps the count and calls Break at the limit.
 */
#include "game/mine/ChunkScript.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "game/economy/GameManager.h"

namespace strata {

namespace {
const std::string kHide = "HidePiece";
}

void ChunkScript::Awake() {
    _collider = GetComponent<Collider>();
    _rigidbody = GetComponent<Rigidbody>();
    if (_rigidbody) {
        _rigidbody->drag = 0.05f;
        _rigidbody->mass = 2.0f;
    }
    // The miners' axes show stone chips where they touch this tag.
    gameObject->tag = "Stone";
}

// The integer range leaves out its upper end, so 4 is not drawn.
void ChunkScript::OnEnable() { maxHitCount = static_cast<float>(Random::Range(2, 4)); }

bool ChunkScript::isFalling() const { return _rigidbody && !_rigidbody->isKinematic; }

void ChunkScript::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Axe")) {
        bool boosted = GameManager::Instance && GameManager::Instance->isBoostEnable;
        // With a limit of 3, a boosted axe breaks the piece on its second hit, a plain one on its
        // third.
        _hitCount += boosted ? 2.0f : 1.0f;
    } else if (other.CompareTag("Drill")) {
        // A quarter is exact in floating point, so drilling alone reaches a limit of 2 on the
        // eighth contact.
        _hitCount += 0.25f;
    } else {
        return;
    }
    if (_hitCount >= maxHitCount) Break();
}

// The pending hide call also marks a piece without a rigid body as broken, since isFalling stays
// false for it.
void ChunkScript::Break() {
    // A falling piece may still be touched; it breaks (and schedules its hiding) once.
    if (isFalling() || IsInvoking(kHide)) return;
    if (_collider) _collider->isTrigger = false;
    if (_rigidbody) {
        _rigidbody->useGravity = true;
        _rigidbody->isKinematic = false;
        // Given after the kinematic flag is cleared, because a kinematic body does not respond to
        // forces.
        _rigidbody->AddForce(Vector3(0, 1, 0), ForceMode::Impulse);
    }
    Invoke([this] { gameObject->SetActive(false); }, 2.0f, kHide);
}

void ChunkScript::Reflect() {
    Registrar<ChunkScript>("ChunkScript")
        .Field("maxHitCount", &ChunkScript::maxHitCount)
        .Field("_hitCount", &ChunkScript::_hitCount)
        .Field("_rigidbody", &ChunkScript::_rigidbody)
        .Field("_collider", &ChunkScript::_collider);
}

}  // namespace strata
