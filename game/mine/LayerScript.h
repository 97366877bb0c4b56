#pragma once
// One band of stone: its intact stones in breaking order, the breakable models spawned so far,
// and the release queue of miners waiting for their next trip.
#include "engine/core/Component.h"

#include <vector>

namespace strata {

class StoneScript;
class WorkerScript;

class LayerScript : public Component {
public:
    std::vector<StoneScript*> stoneScript;  // intact stones; entries leave as they are used
    std::vector<WorkerScript*> workerList;  // release queue, first in first out
    int totalChunksFractured = 0;           // chunk steps passed
    std::vector<GameObject*> chunksList;    // breakable models, oldest first
    float time = 0.0f;                      // release countdown, in boosted seconds

    // Restores the layer at load: n stones vanish without a model, then one ordinary fracture.
    void UpdateFractureStats(int totalChunks);
    void FractureObject();
    void UpdatedChunkFractured();
    void AddToQueue(WorkerScript* worker);

    void Update() override;

    static void Reflect();

private:
    void Fracture();
    void RemoveAlreadyFracturedChunks();
    // Takes the first miner off the queue; none when it is empty.
    WorkerScript* RemoveFromQueue();
};

}  // namespace strata
