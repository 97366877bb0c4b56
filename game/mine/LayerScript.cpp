/*
 * Breaks a layer's stones from the front of a list and sends queued miners out one at a time.
 * Fracture turns stones into breakable models and keeps those in chunksList, where the oldest are
 * destroyed first. UpdatedChunkFractured counts progress, and UpdateFractureStats uses such a
 * count to bring a layer back to where it was. The miner queue runs separately, paced by Update.
 */
#include "game/mine/LayerScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "game/economy/GameManager.h"
#include "game/mine/StoneScript.h"
#include "game/mine/WorkerScript.h"

#include <algorithm>

namespace strata {

namespace {
constexpr float kReleaseInterval = 1.5f;
constexpr std::size_t kMaxModels = 5;
}  // namespace

void LayerScript::UpdateFractureStats(int totalChunks) {
    totalChunksFractured = totalChunks;
    // The passed stones have to go before the fracture, or Fracture would spawn models for stones
    // that were already used up.
    RemoveAlreadyFracturedChunks();
    Fracture();
}

void LayerScript::FractureObject() { Fracture(); }

void LayerScript::UpdatedChunkFractured() { ++totalChunksFractured; }

void LayerScript::AddToQueue(WorkerScript* worker) {
    if (worker) workerList.push_back(worker);
}

void LayerScript::Fracture() {
    // Up to two stones leave the list per call. A null entry or a stone that yields no model is
    // still removed, so it cannot block the ones behind it.
    for (int pass = 0; pass < 2; ++pass) {
        if (stoneScript.empty()) continue;
        StoneScript* stone = stoneScript.front();
        GameObject* model = stone ? stone->GetChunk() : nullptr;
        stoneScript.erase(stoneScript.begin());
        if (model) chunksList.push_back(model);
    }
    // Only the oldest model goes per call, so the list may keep growing by one per call.
    if (chunksList.size() >= kMaxModels) {
        // Holding 3 models, a call that adds two reaches 5 and drops back to 4; the next goes to 6
        // and ends at 5.
        GameObject* oldest = chunksList.front();
        chunksList.erase(chunksList.begin());
        if (oldest) Engine::Current().Destroy(oldest);
    }
}

void LayerScript::RemoveAlreadyFracturedChunks() {
    for (int i = 0; i < totalChunksFractured; ++i) {
        // A count larger than the list is harmless: the remaining rounds do nothing.
        if (stoneScript.empty()) continue;
        if (StoneScript* stone = stoneScript.front()) stone->HideChunk();
        stoneScript.erase(stoneScript.begin());
    }
}

WorkerScript* LayerScript::RemoveFromQueue() {
    if (workerList.empty()) return nullptr;
    WorkerScript* first = workerList.front();
    workerList.erase(workerList.begin());
    return first;
}

void LayerScript::Update() {
    // The countdown stands still while nobody waits. It starts at 0, so the first miner ever
    // queued leaves on the next update.
    if (workerList.empty()) return;
    const GameManager* gm = GameManager::Instance;
    float factor = gm ? gm->boostFactor + gm->speedFactor : 1.01f;
    // With a factor of 2, the 1.5 boosted seconds pass in 0.75 game seconds. Any overshoot is
    // dropped by the reset below, so one update releases at most one miner.
    time -= Time::deltaTime() * factor;
    if (time > 0.0f) return;
    time = kReleaseInterval;
    if (WorkerScript* worker = RemoveFromQueue()) worker->StartWorking();
}

void LayerScript::Reflect() {
    Registrar<LayerScript>("LayerScript")
        .Field("stoneScript", &LayerScript::stoneScript)
        .Field("workerList", &LayerScript::workerList)
        .Field("totalChunksFractured", &LayerScript::totalChunksFractured)
        .Field("chunksList", &LayerScript::chunksList)
        .Field("time", &LayerScript::time)
        .Operation("UpdateFractureStats", &LayerScript::UpdateFractureStats)
        .Operation("FractureObject", &LayerScript::FractureObject)
        .Operation("UpdatedChunkFractured", &LayerScript::UpdatedChunkFractured)
        .Operation("AddToQueue", &LayerScript::AddToQueue)
        .Operation("Fracture", &LayerScript::Fracture)
        .Operation("RemoveAlreadyFracturedChunks", &LayerScript::RemoveAlreadyFracturedChunks)
        .Operation("RemoveFromQueue", &LayerScript::RemoveFromQueue);
}

}  // namespace strata
