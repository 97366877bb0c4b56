/*
 * Fills the world's layers with miners, steps them, and keeps each layer's progress in the saved
 * keys. Awake sizes the per-layer lists from MiningManager, so that manager must wake first; it
 * then loads the saved state or marks a first start. Start launches a routine that spawns the
 * stored number of miners one by one through SpawnWorker, which also opens layers and switches
 * scenery as the turn moves on. FixedUpdate drives the miners in workerList, and the pause, focus,
 * disable and quit callbacks all end in SaveData.
 */
#include "game/mine/WorkerManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"
#include "game/economy/DataManager.h"
#include "game/economy/GameManager.h"
#include "game/mine/LayerPath.h"
#include "game/mine/LayerScript.h"
#include "game/mine/LevelData.h"
#include "game/mine/MiningManager.h"
#include "game/mine/SuperWorker.h"
#include "game/mine/WorkerScript.h"
#include "game/ui/GamePlayGui.h"

#include <string>

namespace strata {

// Saved keys (all ints):
//   "FirstTimePlay" + name of this object   1 once this world has been started
//   "LastWorkingIndex" + layer              the layer's working index plus 1
//   "IsLayerUnlocked" + layer               1 when the layer has been opened, else 0
// Read only: "TotalEmployeesUnlocked" (miners to spawn at start), "CurrentWorldIndex".

namespace {
const std::string kFirstTimePlay = "FirstTimePlay";
constexpr int kMinersPerLayer = 5;
constexpr int kLastPathSwitchLayer = 8;
constexpr int kWorldThatDestroysPaths = 3;

int StoredMinerCount() { return DataManager::TotalEmployeesUnlocked(); }

// Only ever lengthens a list: entries already there keep their values, and a list longer than the
// layer count is left alone.
template <class T>
void PadTo(std::vector<T>& v, std::size_t n, const char* field, T value) {
    if (v.size() >= n) return;
    Debug::LogWarning("WorkerManager: " + std::string(field) + " has " + std::to_string(v.size()) + " entries for " +
                      std::to_string(n) + " layers; the missing ones start empty");
    v.resize(n, value);
}
}  // namespace

// ---- Start-up ----

void WorkerManager::Awake() {
    Instance = this;
    MiningManager* mm = MiningManager::Instance;
    if (mm) {
        std::size_t layers = mm->paths.size();
        // The lists must have their full length before GetData runs, because it loops over their
        // sizes and would load nothing into an empty one.
        PadTo(lastWorkingIndex, layers, "lastWorkingIndex", 0);
        PadTo(pathLoopCount, layers, "pathLoopCount", 0);
        PadTo<bool>(isLayerUnlocked, layers, "isLayerUnlocked", false);
    } else {
        Debug::LogError("WorkerManager: no MiningManager woke before it; the world has no layers");
    }

    KeyValueStore& store = Prefs::Store();
    // The object's name is part of the key, so each world has its own first start; renaming the
    // object makes the world count as new.
    const std::string firstKey = kFirstTimePlay + gameObject->name;
    if (store.GetInt(firstKey, 0) == 1) {
        GetData();
    } else {
        store.SetInt(firstKey, 1);
        // The top layer starts open, so the first miner spawned there does not trigger
        // FractureObject.
        if (!isLayerUnlocked.empty()) isLayerUnlocked[0] = true;
        if (mm && !mm->layerScript.empty() && mm->layerScript[0]) mm->layerScript[0]->UpdateFractureStats(0);
    }
    if (mm) {
        layerPaths = mm->paths;
        if (mm->levelData) _worker = mm->levelData->worker;
    }
    _currentIndex = DataManager::CurrentWorldIndex();
}

void WorkerManager::Start() { StartCoroutine(SpawnRoutine()); }

// Larger crews arrive faster: 9 miners come 1 second apart, 10 come 0.75, 30 come 0.5 and 50 or
// more 0.25. The later tests overwrite the earlier ones, so the thresholds must stay in rising
// order.
float WorkerManager::SpawnDelay(int storedCount) {
    float delay = 1.0f;
    if (storedCount >= 10) delay = 0.75f;
    if (storedCount >= 30) delay = 0.5f;
    if (storedCount >= 50) delay = 0.25f;
    return delay;
}

Routine WorkerManager::SpawnRoutine() {
    while (!GameManager::Instance || !GameManager::Instance->isLoadingDone) co_await NextFrame{};
    // The delay is chosen once, before the first miner, and holds for the whole run.
    const float delay = SpawnDelay(StoredMinerCount());
    for (int i = 0; i < StoredMinerCount(); ++i) {
        SpawnWorker();
        co_await WaitForSeconds(delay);
    }
}

// ---- Spawning ----

void WorkerManager::SpawnWorker() {
    if (layerPaths.empty()) {
        Debug::LogError("WorkerManager: no layer paths, no miner can be spawned");
        return;
    }
    MiningManager* mm = MiningManager::Instance;
    // Starts at -1, so the first miner brings it to 0 and the fifth to 4, all in layer 0. The
    // sixth makes it 5, which moves the turn to layer 1 and resets the count to 0.
    _spawnCount += 1;
    if (_spawnCount != 0 && _spawnCount % kMinersPerLayer == 0) {
        // After the last layer the turn goes back to layer 0, which also keeps the index valid for
        // layerPaths.
        _workingIndex = (_workingIndex + 1) % static_cast<int>(layerPaths.size());
        if (!_allSpawned && mm) mm->UpdatePath(_workingIndex);
        // Set after the call above, so layer 8 still gets its own path switch and later moves get
        // none.
        if (_workingIndex == kLastPathSwitchLayer) _allSpawned = true;
        _spawnCount = 0;
        // The front entry is the scenery in use. It is dropped and the next one switched on, but
        // the last entry is never removed, so front() stays valid.
        if (paths.size() >= 2) {
            if (_currentIndex == kWorldThatDestroysPaths && paths.front()) Engine::Current().Destroy(paths.front());
            paths.erase(paths.begin());
            if (paths.front()) paths.front()->SetActive(true);
        }
        // Moving into layers 2, 4, 6 and so on shows one more building piece; each is taken off
        // the list so the next move finds a fresh one.
        if (_workingIndex % 2 == 0 && _workingIndex != 0 && !upperBuilding.empty()) {
            if (upperBuilding.front()) upperBuilding.front()->SetActive(true);
            upperBuilding.erase(upperBuilding.begin());
        }
    }

    const std::size_t layer = static_cast<std::size_t>(_workingIndex);
    GameObject* go = _worker.empty() ? nullptr : Engine::Current().Instantiate(_worker);
    WorkerScript* worker = go ? go->GetComponent<WorkerScript>() : nullptr;
    if (!worker) {
        Debug::LogError("WorkerManager: the miner template '" + _worker + "' has no WorkerScript");
        // An instance without the script would stay in the scene with nothing to step it.
        if (go) Engine::Current().Destroy(go);
        return;
    }
    if (spawnPoint) {
        go->transform.SetPosition(spawnPoint->position());
        go->transform.SetRotation(spawnPoint->rotation());
    }
    // Without a path the miner's first walking step returns at once and it never leaves the house.
    worker->path = layerPaths[layer];
    worker->workingIndex = _workingIndex;
    if (layer < arrayOfMaterial.size()) worker->ChangeMaterial(arrayOfMaterial[layer]);

    if (mm && layer < mm->layerScript.size() && mm->layerScript[layer]) mm->layerScript[layer]->AddToQueue(worker);
    workerList.push_back(worker);
    // The first miner sent into a closed layer breaks it open; the flag keeps later ones from
    // doing so again.
    if (layer < isLayerUnlocked.size() && !isLayerUnlocked[layer]) {
        if (mm) mm->FractureObject(_workingIndex);
        isLayerUnlocked[layer] = true;
    }
}

void WorkerManager::ShowSuperWorker() {
    if (GamePlayGui* gui = GamePlayGui::Instance; gui && gui->superBoosterPanel) gui->superBoosterPanel->ClosePanel();
    // Kept for the world's life; a later reward restarts those at home, those on a run go on.
    if (!_superWorkers.empty()) {
        for (std::size_t i = 0; i < _superWorkers.size(); ++i) {
            SuperWorker* super = _superWorkers[i];
            // Dead entries are skipped, not erased: position i in this list stands for layer i,
            // and removing one would give the others the wrong path.
            if (!Engine::Current().IsLive(super)) continue;
            if (i < layerPaths.size()) super->path = layerPaths[i];
            super->StartWorking();
        }
        return;
    }
    const MiningManager* mm = MiningManager::Instance;
    const std::string prefab = mm && mm->levelData ? mm->levelData->superWorker : std::string();
    for (std::size_t i = 0; i < layerPaths.size(); ++i) {
        GameObject* go = prefab.empty() ? nullptr : Engine::Current().Instantiate(prefab);
        SuperWorker* super = go ? go->GetComponent<SuperWorker>() : nullptr;
        if (!super) {
            Debug::LogError("WorkerManager: the super miner template '" + prefab + "' has no SuperWorker");
            if (go) Engine::Current().Destroy(go);
            // Every layer uses the same template, so there is no point in trying the rest.
            return;
        }
        if (spawnPoint) {
            go->transform.SetPosition(spawnPoint->position());
            go->transform.SetRotation(spawnPoint->rotation());
        }
        super->workingIndex = static_cast<int>(i);
        super->path = layerPaths[i];
        go->SetActive(true);
        _superWorkers.push_back(super);
    }
}

void WorkerManager::FixedUpdate() {
    // Every miner, in spawn order; those gone home are inactive and their steps change nothing
    // but what follows the boosts. Those are read once for a run of miners at home: only a full
    // step or a switched mark runs code that could change them.
    WorkerScript::Boosts boosts{};
    bool known = false;
    // Runs by index and reads the size anew each time, because WorkerScript::OnDestroy erases from
    // this list and iterators held across a step could become invalid.
    for (std::size_t i = 0; i < workerList.size(); ++i) {
        WorkerScript* worker = workerList[i];
        if (!worker->atHome()) {
            worker->CustomUpdate();
            known = false;
            continue;
        }
        if (!known) known = WorkerScript::ReadBoosts(boosts);
        // For a run such as walking, home, home, home, the boosts are read at the first miner at
        // home and reused for the next two, as long as no mark switches.
        if (known && worker->KeepUpWithBoostsIfMarksStay(boosts)) continue;
        worker->KeepUpWithBoosts();
        known = false;
    }
}

// ---- Load and save ----

void WorkerManager::GetData() {
    MiningManager* mm = MiningManager::Instance;
    for (std::size_t i = 0; i < isLayerUnlocked.size(); ++i) {
        isLayerUnlocked[i] = DataManager::IsLayerUnlocked(static_cast<int>(i)) == 1;
        if (i % 2 == 0 && i != 0 && isLayerUnlocked[i] && !upperBuilding.empty()) {
            if (upperBuilding.front()) upperBuilding.front()->SetActive(true);
            upperBuilding.erase(upperBuilding.begin());
        }
    }
    for (std::size_t i = 0; i < lastWorkingIndex.size(); ++i) {
        int stored = DataManager::LastWorkingIndex(static_cast<int>(i));
        // Back to the last chunk step: stored 8 (index 7) gives 7, stored 6 (index 5) gives 3.
        int steps = stored / 4;
        // Stored values 0 to 3 give no full step and would yield -1; the floor makes that index 0.
        lastWorkingIndex[i] = std::max(0, steps * 4 - 1);
        if (i < isLayerUnlocked.size() && isLayerUnlocked[i] && mm && i < mm->layerScript.size() && mm->layerScript[i])
            mm->layerScript[i]->UpdateFractureStats(std::max(0, steps));
    }
}

// Overwrites the same keys with the current values, so the several callbacks that lead here may
// run one after another without harm. The index is stored plus 1, as GetData expects: 7 is saved
// as 8, read as two steps and restored as 7. pathLoopCount is not written here.
void WorkerManager::SaveData() {
    for (std::size_t i = 0; i < lastWorkingIndex.size(); ++i)
        DataManager::LastWorkingIndex(static_cast<int>(i), lastWorkingIndex[i] + 1);
    for (std::size_t i = 0; i < isLayerUnlocked.size(); ++i)
        DataManager::IsLayerUnlocked(static_cast<int>(i), isLayerUnlocked[i] ? 1 : 0);
    // Durable at once: the economy's save may already have run in this pause.
    Prefs::Store().Save();
}

void WorkerManager::OnDisable() { SaveData(); }

void WorkerManager::OnDestroy() {
    // Leaves Instance alone if another manager has already replaced this one.
    if (Instance == this) Instance = nullptr;
}

// Saves on the way into the pause, since a suspended app may be ended without a quit callback;
// resuming writes nothing.
void WorkerManager::OnApplicationPause(bool paused) {
    if (paused) SaveData();
}

void WorkerManager::OnApplicationFocus(bool focused) {
    // The flag has the opposite sense to the pause one: false means focus was lost.
    if (!focused) SaveData();
}

void WorkerManager::OnApplicationQuit() { SaveData(); }

void WorkerManager::Reflect() {
    Registrar<WorkerManager>("WorkerManager")
        .Field("workerList", &WorkerManager::workerList)
        .Field("spawnPoint", &WorkerManager::spawnPoint)
        .Field("layerPaths", &WorkerManager::layerPaths)
        .Field("maxEmployeesToUnlock", &WorkerManager::maxEmployeesToUnlock)
        .Field("lastWorkingIndex", &WorkerManager::lastWorkingIndex)
        .Field("pathLoopCount", &WorkerManager::pathLoopCount)
        .Field("isLayerUnlocked", &WorkerManager::isLayerUnlocked)
        .Field("paths", &WorkerManager::paths)
        .Field("upperBuilding", &WorkerManager::upperBuilding)
        .Field("arrayOfMaterial", &WorkerManager::arrayOfMaterial)
        .Field("_worker", &WorkerManager::_worker)
        .Field("_superWorkers", &WorkerManager::_superWorkers)
        .Field("_currentIndex", &WorkerManager::_currentIndex)
        .Field("_spawnCount", &WorkerManager::_spawnCount)
        .Field("_workingIndex", &WorkerManager::_workingIndex)
        .Field("_allSpawned", &WorkerManager::_allSpawned)
        .Operation("SpawnWorker", &WorkerManager::SpawnWorker)
        .Operation("ShowSuperWorker", &WorkerManager::ShowSuperWorker)
        .Operation("GetData", &WorkerManager::GetData)
        .Operation("SaveData", &WorkerManager::SaveData);
}

}  // namespace strata
