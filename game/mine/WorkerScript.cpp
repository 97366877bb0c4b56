#include "game/mine/WorkerScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/graphics/Graphics.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "game/economy/GameManager.h"
#include "game/mine/CartScript.h"
#include "game/mine/LayerPath.h"
#include "game/mine/LayerScript.h"
#include "game/mine/MinerSteps.h"
#include "game/mine/MiningManager.h"
#include "game/mine/ParticleManager.h"
#include "game/mine/WorkerManager.h"

#include <algorithm>
#include <cmath>

namespace strata {

namespace {
constexpr int kLoadsPerAdvance = 2;

inline int Size(const std::vector<Vector3>& v) { return static_cast<int>(v.size()); }
}  // namespace

// ---- Lifecycle ----

void WorkerScript::Awake() {
    animator = GetComponent<Animator>();
    if (cartScript) cartScript->ShowStones(false);
    Show(dustParticle, true);
}

void WorkerScript::OnEnable() { workerState = WorkerState::ComeFromHouse; }

void WorkerScript::OnDestroy() {
    // Nothing may keep stepping or releasing a miner that is gone.
    if (WorkerManager* wm = WorkerManager::Instance) std::erase(wm->workerList, this);
    if (MiningManager* mm = MiningManager::Instance)
        for (LayerScript* layer : mm->layerScript)
            if (layer) std::erase(layer->workerList, this);
}

// ---- Shared per-layer state ----

bool WorkerScript::LayerComplete() const {
    const MiningManager* mm = MiningManager::Instance;
    return mm && workingIndex >= 0 && workingIndex < static_cast<int>(mm->isLevelComplete.size()) &&
           mm->isLevelComplete[static_cast<std::size_t>(workingIndex)];
}

void WorkerScript::JoinQueue() {
    MiningManager* mm = MiningManager::Instance;
    if (mm && workingIndex >= 0 && workingIndex < static_cast<int>(mm->layerScript.size()) &&
        mm->layerScript[workingIndex])
        mm->layerScript[workingIndex]->AddToQueue(this);
}

// ---- Walking and turning ----

bool WorkerScript::Walk(const Vector3& target) {
    const GameManager* gm = GameManager::Instance;
    const float step = (gm ? gm->currentSpeed : 2.0f) * Time::deltaTime();
    // A straight move of at most `step`; the distance left after it decides the arrival.
    const Vector3 here = transform->position();
    const Vector3 d = target - here;
    const float left2 = glm::dot(d, d);
    if (left2 <= step * step) {
        transform->SetPosition(target);
        return true;
    }
    const float left = std::sqrt(left2);
    transform->SetPosition(here + d * (step / left));
    return left - step < MinerSteps::kArrival;
}

bool WorkerScript::IsReached(Vector3 p2) { return math::Distance(transform->position(), p2) < MinerSteps::kArrival; }

void WorkerScript::RotateTowardsTarget(Vector3 target) { MinerSteps::Turn(transform, _turn, _tempRotation, target); }

bool WorkerScript::WalkForward(const std::vector<Vector3>& points) {
    return MinerSteps::Forward(
        points, _currentIndex, [this](const Vector3& p) { return Walk(p); },
        [this](Vector3 p) { RotateTowardsTarget(p); });
}

bool WorkerScript::WalkBack(const std::vector<Vector3>& points) {
    return MinerSteps::Back(
        points, _currentIndex, [this](const Vector3& p) { return Walk(p); },
        [this](Vector3 p) { RotateTowardsTarget(p); });
}

// ---- The state machine ----

void WorkerScript::CustomUpdate() {
    switch (workerState) {
        case WorkerState::ComeFromHouse: ComeFromHouseStep(); break;
        case WorkerState::ComeToWork: ComeToWorkStep(); break;
        case WorkerState::MoveToWorkingPoint: MoveToWorkingPointStep(); break;
        case WorkerState::BackToTop: BackToTopStep(); break;
        case WorkerState::BackToDropStone: BackToDropStoneStep(); break;
        case WorkerState::BackToHouse: BackToHouseStep(); break;
        case WorkerState::Working:
        case WorkerState::MoveNext:
        case WorkerState::None: break;
        default: Debug::Log("Worker State Not Found"); break;
    }
    KeepUpWithBoosts();
}

void WorkerScript::ComeFromHouseStep() {
    if (!path || !WalkForward(path->commonPath)) return;
    _comeFromHome = false;
    _currentIndex = 0;
    workerState = WorkerState::MoveToWorkingPoint;
}

void WorkerScript::ComeToWorkStep() {
    if (!path || !WalkForward(path->comeToWorkPath)) return;
    _currentIndex = 0;
    if (LayerComplete()) {
        workerState = WorkerState::BackToHouse;
        _currentIndex = std::max(0, Size(path->commonPath) - 1);
    } else {
        workerState = WorkerState::MoveToWorkingPoint;
    }
}

void WorkerScript::MoveToWorkingPointStep() {
    if (!path) return;
    const auto& points = path->pathPoints;
    int n = Size(points);
    // At or past the end of the route the miner counts as arrived.
    if (_currentIndex < n && !Walk(points[_currentIndex])) return;
    // A working index beyond the route (a super miner can push it there) stops the miner at
    // the route's end instead of holding it in this state.
    const int* layerIndex = MinerSteps::LayerWorkingIndex(workingIndex);
    if (_currentIndex < (layerIndex ? *layerIndex : 0) && _currentIndex < n) {
        ++_currentIndex;
        if (_currentIndex < n) RotateTowardsTarget(points[_currentIndex]);
        return;
    }
    workerState = WorkerState::Working;
    if (_currentIndex + 1 < n) RotateTowardsTarget(points[_currentIndex + 1]);
    StartWorkingAnimation();
}

void WorkerScript::BackToTopStep() {
    // A miner that worked with the index at the end of the route stands at the last point:
    // it starts its way back from there.
    if (!path || !WalkBack(path->pathPoints)) return;
    workerState = WorkerState::BackToDropStone;
    _currentIndex = std::max(0, Size(path->backToDropStone) - 1);
    MinerSteps::FractureIfDue(workingIndex, _readyToFractureNext);
}

void WorkerScript::BackToDropStoneStep() {
    if (!path) return;
    const auto& points = path->backToDropStone;
    int n = Size(points);
    if (_currentIndex < n && !Walk(points[_currentIndex])) return;
    if (_currentIndex > 0 && _currentIndex < n) {
        --_currentIndex;
        RotateTowardsTarget(points[_currentIndex]);
        return;
    }
    ArriveAtDropPoint();
}

void WorkerScript::ArriveAtDropPoint() {
    PlayPullAnimation();
    _currentIndex = 0;
    workerState = WorkerState::None;
    if (cartScript) cartScript->ShowStones(false);
    if (!path->pathPoints.empty()) RotateTowardsTarget(path->pathPoints[0]);
    JoinQueue();
}

void WorkerScript::BackToHouseStep() {
    // Home already: the manager still steps it, and nothing is left to do.
    if (!path || !gameObject->activeSelf() || !WalkBack(path->commonPath)) return;
    _currentIndex = 0;
    gameObject->SetActive(false);
}

// ---- Release ----

void WorkerScript::StartWorking() {
    if (_comeFromHome) {
        // Still on its first walk: that trip starts by itself at the end of commonPath.
        workerState = WorkerState::ComeFromHouse;
        return;
    }
    // Only a miner waiting at the drop point starts a trip. A release that reaches a miner
    // walking or working (it was queued at spawn and finished its first walk before its turn)
    // is used up; the miner queues itself again when it drops its load.
    if (workerState != WorkerState::None) return;
    workerState = WorkerState::ComeToWork;
    if (MiningManager::Instance) MiningManager::Instance->ShowStone(workingIndex);
    if (path && _currentIndex < Size(path->comeToWorkPath)) RotateTowardsTarget(path->comeToWorkPath[_currentIndex]);
}

// ---- Hit cycle ----
//
// The events of the working animation drive it; an event that arrives after the load is done
// (the animation still finishing its swing) is ignored.

void WorkerScript::AxeMoveDown() {
    if (workerState != WorkerState::Working) return;
    if (axeCollider) axeCollider->SetEnabled(true);
}

void WorkerScript::SpawnParticle() {
    if (workerState != WorkerState::Working) return;
    if (ParticleManager::Instance && particleSpawnPosition)
        ParticleManager::Instance->ShowStoneParticle(particleSpawnPosition->position());
}

void WorkerScript::AxeMoveUp() {
    if (axeCollider) axeCollider->SetEnabled(false);
    if (workerState != WorkerState::Working) return;
    GameManager* gm = GameManager::Instance;
    _count += 1;
    if (gm && gm->isBoostEnable) _count += 1;
    if (_count < maxHits) return;

    _count = 0;
    if (WorkerManager* wm = WorkerManager::Instance;
        wm && workingIndex >= 0 && workingIndex < static_cast<int>(wm->pathLoopCount.size())) {
        int& loops = wm->pathLoopCount[static_cast<std::size_t>(workingIndex)];
        ++loops;
        int none = 0;  // a layer without a working point still counts its loads
        int* layerIndex = MinerSteps::LayerWorkingIndex(workingIndex);
        int& index = layerIndex ? *layerIndex : none;
        int n = path ? Size(path->pathPoints) : 0;
        if (index < n && loops == kLoadsPerAdvance) {
            loops = 0;
            if (MinerSteps::Advance(workingIndex, index)) _readyToFractureNext = true;
        }
    }
    if (ParticleManager::Instance && particleSpawnPosition)
        ParticleManager::Instance->ShowEarningCount(particleSpawnPosition->position());
    if (cartScript) cartScript->ShowStones(true);
    StopWorkingAnimation();
    if (gm) gm->UpdateMoney();
    workerState = WorkerState::BackToTop;
}

// ---- Animator parameters ----

void WorkerScript::StartWorkingAnimation() {
    if (animator) {
        animator->SetBool("Working", true);
        animator->SetBool("Pull", false);
    }
    Show(dustParticle, false);
}

void WorkerScript::StopWorkingAnimation() {
    Show(dustParticle, true);
    if (animator) {
        animator->SetBool("WorkFinish", true);
        animator->SetBool("Working", false);
    }
}

void WorkerScript::PlayPullAnimation() {
    if (animator) animator->SetBool("Pull", true);
}

void WorkerScript::ChangeMaterial(Material* currentMaterial) {
    if (bodyRenderer) bodyRenderer->material = currentMaterial;
}

void WorkerScript::Reflect() {
    Registrar<WorkerScript>("WorkerScript")
        .Field("workingIndex", &WorkerScript::workingIndex)
        .Field("workerState", &WorkerScript::workerState)
        .Field("animator", &WorkerScript::animator)
        .Field("axeCollider", &WorkerScript::axeCollider)
        .Field("path", &WorkerScript::path)
        .Field("_currentIndex", &WorkerScript::_currentIndex)
        .Field("_tempRotation", &WorkerScript::_tempRotation)
        .Field("cartScript", &WorkerScript::cartScript)
        .Field("particleSpawnPosition", &WorkerScript::particleSpawnPosition)
        .Field("tapParticle", &WorkerScript::tapParticle)
        .Field("bodyRenderer", &WorkerScript::bodyRenderer)
        .Field("dustParticle", &WorkerScript::dustParticle)
        .Field("tempSpeedBooster", &WorkerScript::tempSpeedBooster)
        .Field("_comeFromHome", &WorkerScript::_comeFromHome)
        .Field("maxHits", &WorkerScript::maxHits)
        .Field("_count", &WorkerScript::_count)
        .Field("_readyToFractureNext", &WorkerScript::_readyToFractureNext)
        .Operation("StartWorking", &WorkerScript::StartWorking)
        .Operation("CustomUpdate", &WorkerScript::CustomUpdate)
        .Operation("ChangeMaterial", &WorkerScript::ChangeMaterial)
        .Operation("AxeMoveDown", &WorkerScript::AxeMoveDown)
        .Operation("AxeMoveUp", &WorkerScript::AxeMoveUp)
        .Operation("SpawnParticle", &WorkerScript::SpawnParticle)
        .Operation("IsReached", &WorkerScript::IsReached)
        .Operation("RotateTowardsTarget", &WorkerScript::RotateTowardsTarget)
        .Operation("StartWorkingAnimation", &WorkerScript::StartWorkingAnimation)
        .Operation("StopWorkingAnimation", &WorkerScript::StopWorkingAnimation)
        .Operation("PlayPullAnimation", &WorkerScript::PlayPullAnimation);
}

}  // namespace strata
