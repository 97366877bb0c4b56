#pragma once
// One icon of a coin or gem flight: it pops up where it was placed, then flies to its counter
// and hides there.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace strata {

class CoinsMove : public Component {
public:
    Transform* destination = nullptr;
    float moveSpeed = 1.0f;  // scene units per second; the group sets it
    bool isGem = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void ChangeSpeed(float speed) { moveSpeed = speed; }
    bool isMoving() const { return _isMove; }

    static constexpr float kArrived = 0.1f;

    static void Reflect();

private:
    Vector3 _startPosition{0, 0, 0};
    bool _isMove = false;
};

}  // namespace strata
