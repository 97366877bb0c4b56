/*
 * Holds the non-template half of the steps that walking miners share. A miner turns with Turn,
 * fetches its layer's shared counter with LayerWorkingIndex, pushes it with Advance, and later
 * passes the returned due flag to FractureIfDue.
 */
#include "game/mine/MinerSteps.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/economy/GameManager.h"
#include "game/mine/MiningManager.h"
#include "game/mine/WorkerManager.h"

namespace strata {

namespace {
constexpr float kTurnSeconds = 0.1f;
}  // namespace

void MinerSteps::Turn(Transform* transform, TweenPtr& turn, Vector3& lookTarget, Vector3 target) {
    // The small offset keeps the look direction from being zero when the target is the miner's own
    // position.
    lookTarget = target + Vector3(0.001f, 0.001f, 0.001f);
    const GameManager* gm = GameManager::Instance;
    const float boost = gm && gm->boostFactor > 0.0f ? gm->boostFactor : 1.0f;
    if (turn && turn->IsActive()) turn->Kill();
    // A boost of 2 halves the turn from 0.1 to 0.05 seconds.
    Tweens::LookAt(turn, transform, lookTarget, kTurnSeconds / boost);
    turn->SetEase(Ease::Linear);
}

int* MinerSteps::LayerWorkingIndex(int layer) {
    WorkerManager* wm = WorkerManager::Instance;
    if (!wm || layer < 0 || layer >= static_cast<int>(wm->lastWorkingIndex.size())) return nullptr;
    // The pointer aims into the vector itself, so it must not be kept across a resize of
    // lastWorkingIndex.
    return &wm->lastWorkingIndex[static_cast<std::size_t>(layer)];
}

bool MinerSteps::Advance(int layer, int& workingIndex) {
    // Counted before the tests: reaching 4 saves, 6 returns true, and 12 does both.
    ++workingIndex;
    if (workingIndex % 4 == 0 && MiningManager::Instance) MiningManager::Instance->ChunkDataSave(layer);
    return workingIndex % 6 == 0;
}

void MinerSteps::FractureIfDue(int layer, bool& due) {
    if (!due) return;
    if (MiningManager::Instance) MiningManager::Instance->FractureObject(layer);
    due = false;
}

}  // namespace strata
