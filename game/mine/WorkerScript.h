#pragma once
// One miner: walks its layer's paths, swings its axe at the working point until the cart is
// full, credits one trip, carries the load out and queues for the next trip. Stepped by the
// worker manager in the physics step; it has no per-step callback of its own.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/economy/GameManager.h"
#include "game/mine/WorkerState.h"

namespace strata {

class CartScript;
class Collider;
class LayerPath;
class Material;
class MeshRenderer;

class WorkerScript : public Component {
public:
    int workingIndex = 0;  // its layer
    WorkerState workerState = WorkerState::None;
    Animator* animator = nullptr;
    Collider* axeCollider = nullptr;  // tagged "Axe"; on only while the axe comes down
    LayerPath* path = nullptr;
    CartScript* cartScript = nullptr;
    Transform* particleSpawnPosition = nullptr;  // earning pop-up and stone chips
    GameObject* tapParticle = nullptr;           // shown while a tap boost or a booster runs
    MeshRenderer* bodyRenderer = nullptr;
    GameObject* dustParticle = nullptr;      // shown while walking
    GameObject* tempSpeedBooster = nullptr;  // shown while the rewarded speed booster runs
    int maxHits = 3;                         // axe hits per load

    // Released by the layer queue: the next trip begins.
    void StartWorking();
    // One step of the state machine.
    void CustomUpdate();
    // Gone home after its layer was done, and switched off: a step of it then only keeps the
    // animator's speed and the boost marks in line with the game's boosts, which the worker
    // manager does by KeepUpWithBoosts alone, without the state machine.
    bool atHome() const { return workerState == WorkerState::BackToHouse && !gameObject->activeSelf(); }
    void KeepUpWithBoosts();
    // What KeepUpWithBoosts sets, as the game manager says now.
    struct Boosts {
        float animatorSpeed;
        bool tapMark, speedMark;
    };
    static bool ReadBoosts(Boosts& out);
    // KeepUpWithBoosts for boosts read before, when that only sets the animator's speed: false
    // (and nothing done) when a mark has to be switched, which may run code of the mark's own.
    bool KeepUpWithBoostsIfMarksStay(const Boosts& boosts);
    void ChangeMaterial(Material* currentMaterial);
    // Hit cycle, called by the events of the working animation.
    void AxeMoveDown();
    void SpawnParticle();
    void AxeMoveUp();
    bool IsReached(Vector3 p2);
    void RotateTowardsTarget(Vector3 target);
    void StartWorkingAnimation();
    void StopWorkingAnimation();
    void PlayPullAnimation();

    int currentIndex() const { return _currentIndex; }
    bool comeFromHome() const { return _comeFromHome; }
    int count() const { return _count; }
    bool readyToFractureNext() const { return _readyToFractureNext; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void Reflect();

private:
    // Moves toward the point by this step's share of the miners' speed; true once it is there.
    bool Walk(const Vector3& target);
    // Walks a path from the house side inward; true once its last point is reached.
    bool WalkForward(const std::vector<Vector3>& points);
    // Walks a path outward; true once its point 0 is reached.
    bool WalkBack(const std::vector<Vector3>& points);
    bool LayerComplete() const;
    // Called every step for the boost marks, so the common case (no change) stays a comparison.
    static void Show(GameObject* go, bool value) {
        if (go && go->activeSelf() != value) go->SetActive(value);
    }
    void JoinQueue();

    void ComeFromHouseStep();
    void ComeToWorkStep();
    void MoveToWorkingPointStep();
    void BackToTopStep();
    void BackToDropStoneStep();
    void BackToHouseStep();
    void ArriveAtDropPoint();

    int _currentIndex = 0;
    Vector3 _tempRotation{0, 0, 0};
    bool _comeFromHome = true;
    int _count = 0;
    bool _readyToFractureNext = false;
    TweenPtr _turn;
};

inline bool WorkerScript::ReadBoosts(Boosts& out) {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return false;
    out = {gm->speedFactor + gm->boostFactor, gm->isTap || gm->isBoostEnable, gm->tempBooster};
    return true;
}

inline bool WorkerScript::KeepUpWithBoostsIfMarksStay(const Boosts& boosts) {
    if ((tapParticle && tapParticle->activeSelf() != boosts.tapMark) ||
        (tempSpeedBooster && tempSpeedBooster->activeSelf() != boosts.speedMark))
        return false;
    if (animator) animator->speed = boosts.animatorSpeed;
    return true;
}

inline void WorkerScript::KeepUpWithBoosts() {
    if (const GameManager* gm = GameManager::Instance) {
        if (animator) animator->speed = gm->speedFactor + gm->boostFactor;
        Show(tapParticle, gm->isTap || gm->isBoostEnable);
        Show(tempSpeedBooster, gm->tempBooster);
    }
}

}  // namespace strata
