#pragma once
// The super miner of the super reward: runs from the house to its layer's working point, drills
// for about three seconds while money pours in, pushes the layer's working point four path
// points further in at one go, and walks home. It walks the miners' paths at its own speed,
// every frame; the worker manager creates one per layer and restarts them.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/mine/WorkerState.h"

#include <vector>

namespace strata {

class Animator;
class Collider;
class LayerPath;
class ParticleSystem;
class RotorSpin;

class SuperWorker : public Component {
public:
    int workingIndex = 0;  // its layer
    WorkerState workerState = WorkerState::None;
    float movingSpeed = 5.0f;  // units per second; no booster changes it
    Animator* animator = nullptr;
    Collider* axeCollider = nullptr;  // the drill's collider, tagged "Drill"
    LayerPath* path = nullptr;
    RotorSpin* autoRotate = nullptr;        // spins the drill bit while drilling
    GameObject* drillMachine = nullptr;     // earning pop-ups show at its position
    Transform* workingPosition = nullptr;   // where the drill goes when drilling starts
    GameObject* particle = nullptr;         // shown only while drilling
    ParticleSystem* drillEffect = nullptr;  // both take the world's stone colour
    ParticleSystem* drillEffect1 = nullptr;

    static constexpr int kTicksPerEarning = 8;
    static constexpr int kAdvance = 4;  // path points the drilling pushes in
    static constexpr float kAdvanceDelay = 1.0f;
    static constexpr float kAdvanceMove = 2.0f;
    static constexpr float kAnimatorSpeed = 3.0f;

    // Starts a new run when the super miner is at home (inactive); one on its run goes on.
    void StartWorking();
    // The drilling advance, one second after drilling starts.
    void MoveToNextPoint();
    // The earning ticks of one drilling.
    void EarningToUser();
    bool IsReached(Vector3 p2);
    void RotateTowardsTarget(Vector3 target);

    int currentIndex() const { return _currentIndex; }
    int count() const { return _count; }
    bool readyToFractureNext() const { return _readyToFractureNext; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect();

private:
    bool Walk(const Vector3& target);
    // One step along a path inward or outward; true once its end is reached.
    bool WalkForward(const std::vector<Vector3>& points);
    bool WalkBack(const std::vector<Vector3>& points);
    void ComeFromHouseStep();
    void MoveToWorkingPointStep();
    void BackToTopStep();
    void BackToHouseStep();
    void GoHome();
    void StartDrilling();
    void StopDrilling();
    Routine EarningTicks();

    int _currentIndex = 0;
    Vector3 _tempRotation{0, 0, 0};
    bool _readyToFractureNext = false;
    int _count = 0;       // drill ticks since the last earning; kept between runs
    int _drillPoint = 0;  // the route point it drilled at
    TweenPtr _turn;
    TweenPtr _advance;
};

}  // namespace strata
