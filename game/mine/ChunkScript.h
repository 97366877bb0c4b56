#pragma once
// One piece of a breakable model: fixed until enough axe (or drill) hits, then it falls and
// disappears.
#include "engine/core/Component.h"

namespace strata {

class Collider;
class Rigidbody;

class ChunkScript : public Component {
public:
    float maxHitCount = 3.0f;  // drawn again (2 or 3) each time the piece is enabled

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

    float hitCount() const { return _hitCount; }
    bool isFalling() const;

    static void Reflect();

private:
    void Break();

    float _hitCount = 0.0f;
    Rigidbody* _rigidbody = nullptr;
    Collider* _collider = nullptr;
};

}  // namespace strata
