#pragma once
// Spawns the world's miners five to a layer, steps every miner's state machine in the physics
// step (in spawn order), and saves each layer's progress.
#include "engine/core/Component.h"
#include "engine/graphics/Material.h"
#include "game/mine/WorkerState.h"

#include <string>
#include <vector>

namespace strata {

class LayerPath;
class SuperWorker;
class WorkerScript;

class WorkerManager : public Component {
public:
    inline static WorkerManager* Instance = nullptr;

    std::vector<WorkerScript*> workerList;   // every miner of this world, in spawn order
    Transform* spawnPoint = nullptr;         // the house: position and rotation of new miners
    std::vector<LayerPath*> layerPaths;      // the world manager's paths, taken on wake
    int maxEmployeesToUnlock = 10;           // hiring cap; the world's maxCharacters at start
    std::vector<int> lastWorkingIndex;       // per layer: index into pathPoints where its miners mine
    std::vector<int> pathLoopCount;          // per layer: full loads since the working index moved
    std::vector<bool> isLayerUnlocked;       // per layer
    std::vector<GameObject*> paths;          // scenery switched as spawning moves layer to layer
    std::vector<GameObject*> upperBuilding;  // building pieces shown one at a time
    std::vector<Material*> arrayOfMaterial;  // body material of each layer's miners

    // Spawns one miner into the layer whose turn it is.
    void SpawnWorker();
    // The super reward: closes its offer panel and sends one super miner into every layer.
    void ShowSuperWorker();
    void GetData();
    void SaveData();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnSaveState() override { SaveData(); }

    // The layer that receives the next miner.
    int nextLayer() const { return _workingIndex; }
    const std::vector<SuperWorker*>& superWorkers() const { return _superWorkers; }

    static void Reflect();

private:
    Routine SpawnRoutine();
    static float SpawnDelay(int storedCount);

    std::string _worker;                      // miner prefab (the world's levelData.worker)
    std::vector<SuperWorker*> _superWorkers;  // one per layer path, made on the first super reward
    int _currentIndex = 0;                    // current world index
    int _spawnCount = -1;                     // miners spawned into the current layer, less one
    int _workingIndex = 0;                    // layer of the next miner
    bool _allSpawned = false;                 // spawning reached layer 8; the path switch stops
};

}  // namespace strata
