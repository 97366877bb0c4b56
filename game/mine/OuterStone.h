#pragma once
// A single stone outside the layers, on a ledge of the shaft. The first touch of a miner's axe
// knocks it down; a gem stone instead flies to the gem counter and pays its gems. The world
// manager keeps which ones are gone (saved per world) and hides them when the world comes back.
#include "engine/core/Component.h"

namespace strata {

class Collider;
class Rigidbody;

class OuterStone : public Component {
public:
    int id = 0;  // index in MiningManager.outerStones and in the saved flags
    bool isGem = false;
    int gemsToGiven = 1;

    void Hide();

    bool isFlying() const { return _flying; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    static void Reflect();

    static constexpr float kFallSeconds = 3.0f;
    static constexpr float kFlightSpeed = 20.0f;  // units per second
    static constexpr float kArrivedWithin = 0.1f;
    static constexpr float kPayDelay = 0.5f;
    // A screen-space counter is reached at a point this far in front of the camera.
    static constexpr float kScreenTargetDepth = 5.0f;

private:
    void Fall();
    void StartFlight();
    void PayGems();
    // Where the gem flies now: the target itself, or for a counter on the screen the point in
    // front of the camera that shows over it.
    Vector3 TargetPoint() const;

    Rigidbody* _rigidbody = nullptr;
    Collider* _collider = nullptr;
    bool _isCollide = false;
    Transform* _target = nullptr;
    bool _flying = false;
    bool _arrived = false;
};

}  // namespace strata
