/*
 * Runs a trip as a chain of states: Update walks from the house along the common path, into the
 * layer, and later back the same way. While drilling, Update moves nothing; a delayed call, a
 * tween and a coroutine carry that part, and StopDrilling hands control back by setting BackToTop,
 * which also ends the coroutine. One cursor, _currentIndex, serves both the common path and the
 * layer's path, so each change of path has to set it to the right end. A trip ends with the object
 * inactive, and activating it starts the next.
 */
#include "game/mine/SuperWorker.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/graphics/Graphics.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tweens.h"
#include "game/economy/GameManager.h"
#include "game/mine/LayerPath.h"
#include "game/mine/LevelData.h"
#include "game/mine/MinerSteps.h"
#include "game/mine/MiningManager.h"
#include "game/mine/ParticleManager.h"
#include "game/mine/RotorSpin.h"

#include <algorithm>

namespace strata {

namespace {
constexpr float kTickSeconds = 0.01f;  // in practice one frame
const std::string kMoveToNextPoint = "MoveToNextPoint";

inline int Size(const std::vector<Vector3>& v) { return static_cast<int>(v.size()); }
inline void Show(GameObject* go, bool value) {
    if (go) go->SetActive(value);
}
}  // namespace

// ---- Lifecycle ----

void SuperWorker::Awake() {
    animator = GetComponent<Animator>();
    const MiningManager* mm = MiningManager::Instance;
    // Without a mining manager or level data at this moment the effects keep their own colours;
    // nothing here tries again.
    if (mm && mm->levelData) {
        if (drillEffect) drillEffect->color = mm->levelData->stoneColors;
        if (drillEffect1) drillEffect1->color = mm->levelData->stoneColors;
    }
}

void SuperWorker::OnEnable() {
    // Resets the state but not _currentIndex: a finished trip has left it at 0, and a trip cut
    // short relies on the clamp in WalkForward.
    workerState = WorkerState::ComeFromHouse;
    Show(particle, false);
    if (axeCollider) axeCollider->isTrigger = true;
}

void SuperWorker::OnDisable() {
    // The tick routine ends with the object; the drill must not stay live on the way.
    if (axeCollider) axeCollider->SetEnabled(false);
}

void SuperWorker::StartWorking() { gameObject->SetActive(true); }

// ---- Walking and turning ----

bool SuperWorker::Walk(const Vector3& target) {
    // The step scales with frame time, 0.1 units for a 0.02 s frame at speed 5. The result is true
    // within kArrival of the target, so a point counts as reached without being hit exactly.
    transform->SetPosition(math::MoveTowards(transform->position(), target, movingSpeed * Time::deltaTime()));
    return IsReached(target);
}

bool SuperWorker::IsReached(Vector3 p2) { return math::Distance(transform->position(), p2) < MinerSteps::kArrival; }

void SuperWorker::RotateTowardsTarget(Vector3 target) { MinerSteps::Turn(transform, _turn, _tempRotation, target); }

// An index left from another path (a run cut short) walks to the nearest point of this one first.
bool SuperWorker::WalkForward(const std::vector<Vector3>& points) {
    // An index of 7 on a path of five points becomes 4. An empty path is left out because clamp
    // needs a lower bound no greater than the upper one, and the upper one would be -1.
    if (!points.empty()) _currentIndex = std::clamp(_currentIndex, 0, Size(points) - 1);
    return MinerSteps::Forward(
        points, _currentIndex, [this](const Vector3& p) { return Walk(p); },
        [this](Vector3 p) { RotateTowardsTarget(p); });
}

bool SuperWorker::WalkBack(const std::vector<Vector3>& points) {
    if (!points.empty()) _currentIndex = std::clamp(_currentIndex, 0, Size(points) - 1);
    return MinerSteps::Back(
        points, _currentIndex, [this](const Vector3& p) { return Walk(p); },
        [this](Vector3 p) { RotateTowardsTarget(p); });
}

// ---- The run ----

void SuperWorker::Update() {
    switch (workerState) {
        case WorkerState::ComeFromHouse: ComeFromHouseStep(); break;
        case WorkerState::MoveToWorkingPoint: MoveToWorkingPointStep(); break;
        case WorkerState::BackToTop: BackToTopStep(); break;
        case WorkerState::BackToHouse: BackToHouseStep(); break;
        default: break;
    }
    // Written every frame, so a speed set elsewhere lasts no longer than until the next Update.
    if (animator) animator->speed = kAnimatorSpeed;
}

void SuperWorker::ComeFromHouseStep() {
    if (!path || !WalkForward(path->commonPath)) return;
    // From here the cursor counts along the layer's own path.
    _currentIndex = 0;
    workerState = WorkerState::MoveToWorkingPoint;
}

void SuperWorker::MoveToWorkingPointStep() {
    if (!path) return;
    const auto& points = path->pathPoints;
    const int n = Size(points);
    // Reached when the walk below has stepped past the last point: on a six-point route with the
    // layer's index at 10, the cursor goes from 5 to 6, and the next frame sets it back to 5 and
    // turns home.
    if (_currentIndex >= n) {
        if (n == 0) {
            GoHome();
        } else {
            // The layer's working point lies beyond its route: nothing is left to drill, and
            // the way home starts from the route's last point, where it stands.
            _currentIndex = n - 1;
            workerState = WorkerState::BackToTop;
        }
        return;
    }
    if (!Walk(points[_currentIndex])) return;
    const int* layerIndex = MinerSteps::LayerWorkingIndex(workingIndex);
    // One point short of the miners' working point, never before point 0.
    if (_currentIndex < (layerIndex ? *layerIndex : 0) - 1) {
        if (_currentIndex < n) ++_currentIndex;
        if (_currentIndex < n) RotateTowardsTarget(points[_currentIndex]);
        return;
    }
    StartDrilling();
}

void SuperWorker::BackToTopStep() {
    if (!path) return;
    if (path->pathPoints.empty()) {
        GoHome();
        return;
    }
    if (!WalkBack(path->pathPoints)) return;
    GoHome();
    // Asks again, now at the top of the layer, for a fracture flagged during the drilling advance.
    MinerSteps::FractureIfDue(workingIndex, _readyToFractureNext);
}

void SuperWorker::GoHome() {
    workerState = WorkerState::BackToHouse;
    // WalkBack counts down, so the cursor starts at the common path's last point; max keeps an
    // empty path from giving -1.
    _currentIndex = path ? std::max(0, Size(path->commonPath) - 1) : 0;
}

void SuperWorker::BackToHouseStep() {
    if (!path || !WalkBack(path->commonPath)) return;
    _currentIndex = 0;
    // Ends the trip: OnDisable runs, and StartWorking can activate the object again.
    gameObject->SetActive(false);
}

// ---- Drilling ----

void SuperWorker::StartDrilling() {
    workerState = WorkerState::Working;
    // Kept because MoveToNextPoint changes the cursor before it knows whether there is a point to
    // move to.
    _drillPoint = _currentIndex;
    if (drillMachine && workingPosition) {
        drillMachine->transform.SetPosition(workingPosition->position());
        drillMachine->transform.SetRotation(workingPosition->rotation());
    }
    // On the last point there is no next one to face, so the heading stays as it is.
    if (path && _currentIndex + 1 < Size(path->pathPoints)) RotateTowardsTarget(path->pathPoints[_currentIndex + 1]);
    if (autoRotate) autoRotate->SetEnabled(true);
    if (animator) animator->SetBool("Work", true);
    EarningToUser();
    Show(particle, true);
    // One second of delay and the two-second move give the three seconds of drilling.
    Invoke(kMoveToNextPoint, kAdvanceDelay);
}

void SuperWorker::MoveToNextPoint() {
    // The method can also be called by name as an operation, so outside drilling it must leave the
    // cursor and the layer alone.
    if (workerState != WorkerState::Working || !path) return;
    const int n = Size(path->pathPoints);
    _currentIndex += kAdvance;
    // Three cases on a route of 12 points: drilling at 6 leads to 10, so the layer's point is
    // pushed and the miner moves; at 7 it leads to 11, the last point, so the miner moves but the
    // layer is not pushed; at 8 it leads to 12, past the end, so neither happens.
    if (_currentIndex < n - 1) {
        if (int* layerIndex = MinerSteps::LayerWorkingIndex(workingIndex)) {
            for (int i = 0; i < kAdvance; ++i)
                if (MinerSteps::Advance(workingIndex, *layerIndex)) _readyToFractureNext = true;
            MinerSteps::FractureIfDue(workingIndex, _readyToFractureNext);
        }
    }
    if (_currentIndex < n) {
        RotateTowardsTarget(path->pathPoints[_currentIndex]);
        // A move still running from an earlier trip would pull on the same transform, and its
        // completion would stop this drilling early.
        if (_advance && _advance->IsActive()) _advance->Kill();
        _advance = Tweens::Move(transform, path->pathPoints[_currentIndex], kAdvanceMove);
        _advance->SetEase(Ease::Linear).OnComplete([this] { StopDrilling(); });
        return;
    }
    // The advance went past the end of the route, so the super miner never moved: its way back
    // starts from the point it drilled at.
    _currentIndex = _drillPoint;
    StopDrilling();
}

void SuperWorker::StopDrilling() {
    if (autoRotate) autoRotate->SetEnabled(false);
    if (animator) animator->SetBool("Work", false);
    Show(particle, false);
    // Both Update and EarningTicks watch for this state; the ticks would go on without it.
    workerState = WorkerState::BackToTop;
}

void SuperWorker::EarningToUser() { StartCoroutine(EarningTicks()); }

Routine SuperWorker::EarningTicks() {
    while (true) {
        ++_count;
        // Each time the drill comes on it touches the pieces anew, a quarter hit per contact.
        if (axeCollider) axeCollider->SetEnabled(!axeCollider->enabled());
        co_await WaitForSeconds(kTickSeconds);
        // With one tick per frame at 60 frames a second, a payment comes about every 0.13 s.
        if (_count >= kTicksPerEarning) {
            if (ParticleManager::Instance && drillMachine)
                ParticleManager::Instance->ShowEarningCount(drillMachine->transform.position());
            if (GameManager::Instance) GameManager::Instance->UpdateMoney();
            _count = 0;
        }
        // Tested after the payment, so an eighth tick that falls due as the drilling stops is
        // still paid.
        if (workerState == WorkerState::BackToTop) break;
    }
    // The toggling may have stopped on an odd tick with the collider on, and the drill must not
    // touch stones on the way home.
    if (axeCollider) axeCollider->SetEnabled(false);
}

void SuperWorker::Reflect() {
    // The operation name MoveToNextPoint has to match kMoveToNextPoint, the string StartDrilling
    // gives to Invoke.
    Registrar<SuperWorker>("SuperWorker")
        .Field("workingIndex", &SuperWorker::workingIndex)
        .Field("workerState", &SuperWorker::workerState)
        .Field("movingSpeed", &SuperWorker::movingSpeed)
        .Field("animator", &SuperWorker::animator)
        .Field("axeCollider", &SuperWorker::axeCollider)
        .Field("path", &SuperWorker::path)
        .Field("_currentIndex", &SuperWorker::_currentIndex)
        .Field("_tempRotation", &SuperWorker::_tempRotation)
        .Field("autoRotate", &SuperWorker::autoRotate)
        .Field("drillMachine", &SuperWorker::drillMachine)
        .Field("workingPosition", &SuperWorker::workingPosition)
        .Field("particle", &SuperWorker::particle)
        .Field("_readyToFractureNext", &SuperWorker::_readyToFractureNext)
        .Field("drillEffect", &SuperWorker::drillEffect)
        .Field("drillEffect1", &SuperWorker::drillEffect1)
        .Field("_count", &SuperWorker::_count)
        .Field("_drillPoint", &SuperWorker::_drillPoint)
        .Operation("StartWorking", &SuperWorker::StartWorking)
        .Operation("MoveToNextPoint", &SuperWorker::MoveToNextPoint)
        .Operation("EarningToUser", &SuperWorker::EarningToUser)
        .Operation("IsReached", &SuperWorker::IsReached)
        .Operation("RotateTowardsTarget", &SuperWorker::RotateTowardsTarget);
}

}  // namespace strata
