#include "game/mine/MiningManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"
#include "game/economy/GameManager.h"
#include "game/mine/LayerPath.h"
#include "game/mine/LayerScript.h"
#include "game/mine/LevelData.h"
#include "game/mine/WorkerManager.h"
#include "game/ui/GamePlayGui.h"

namespace strata {

namespace {
const std::string kGoldenTimer = "GoldenEffect";
constexpr float kGoldenSeconds = 30.0f;
constexpr float kGoldenFactor = 4.0f;
constexpr int kChuteStones = 10;

bool InRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }
}  // namespace

// ---- Start-up ----

void MiningManager::Awake() {
    Instance = this;
    _isOuterStoneDropped.assign(outerStones.size(), false);
    ApplyDefaultMaterials();
    // The touch camera takes rotatePoint and the camera limits here once it exists in the game.
    GetData();
    if (levelData) levelData->UpdateMaterial();
    else Debug::LogError("MiningManager: the world has no LevelData");
    // The walking routes are derived now, so path objects that start inactive are ready too.
    for (LayerPath* path : paths)
        if (path) path->UpdatePathPoints();
}

void MiningManager::Start() {
    // The VIP manager takes vipSpawnPoint, vipPoints and levelData.vipScale here once it exists.
    if (WorkerManager::Instance) WorkerManager::Instance->maxEmployeesToUnlock = maxCharacters;
    if (levelData && !levelData->moveAbleStones.empty())
        for (int i = 0; i < kChuteStones; ++i) {
            GameObject* stone = Engine::Current().Instantiate(levelData->moveAbleStones, transform);
            if (!stone) break;
            stone->SetActive(false);
            _droppingStones.push_back(stone);
        }
}

// ---- Layers ----

void MiningManager::FractureObject(int index) {
    if (InRange(index, layerScript.size()) && layerScript[index]) layerScript[index]->FractureObject();
}

void MiningManager::ChunkDataSave(int index) {
    if (InRange(index, layerScript.size()) && layerScript[index]) layerScript[index]->UpdatedChunkFractured();
}

void MiningManager::UpdatePath(int index) {
    auto setActive = [this](int i, bool value) {
        if (InRange(i, paths.size()) && paths[i]) paths[i]->gameObject->SetActive(value);
    };
    if (index - 1 >= 0) setActive(index - 1, false);
    setActive(index, true);
    setActive(0, false);
}

GameObject* MiningManager::GetStone(int index) {
    if (!levelData || !InRange(index, levelData->districtAbleStones.size())) return nullptr;
    GameObject* model = Engine::Current().Instantiate(levelData->districtAbleStones[index]);
    if (model) model->transform.SetParent(transform, true);
    return model;
}

// ---- Completion ----

void MiningManager::LevelCompleted(int id) {
    if (InRange(id, isLevelComplete.size())) isLevelComplete[id] = true;
    if (!isWorldComplete()) return;
    if (GamePlayGui::Instance) GamePlayGui::Instance->ShowNextWorldPanel();
    // The analytics event "world_completed" with the current world index is logged here once
    // the analytics component exists.
}

// ---- Golden effect ----

void MiningManager::ShowGoldenEffect() {
    if (GamePlayGui::Instance && GamePlayGui::Instance->goldenDigPanel) GamePlayGui::Instance->goldenDigPanel->ClosePanel();
    if (GameManager* gm = GameManager::Instance) {
        gm->isGoldenEffectEnable = true;
        gm->goldenEarningFactor = kGoldenFactor;
    }
    if (levelData)
        for (CustomMaterial& m : levelData->customMaterials) m.UpdateToGoldenEffect(levelData->goldenColor, levelData->goldenTexture);
    // A second reward restarts the 30 seconds.
    CancelInvoke(kGoldenTimer);
    Invoke([this] { EndGoldenEffect(); }, kGoldenSeconds, kGoldenTimer);
}

bool MiningManager::isGoldenEffectRunning() const { return Engine::Current().HasInvoke(this, kGoldenTimer); }

void MiningManager::EndGoldenEffect() {
    ApplyDefaultMaterials();
    if (GameManager* gm = GameManager::Instance) {
        gm->isGoldenEffectEnable = false;
        gm->goldenEarningFactor = 1.0f;
    }
}

void MiningManager::ApplyDefaultMaterials() {
    if (!levelData) return;
    for (CustomMaterial& m : levelData->customMaterials) m.ApplyDefaultEffect();
}

// ---- Outer stones and saving ----
//
// Saved keys:
//   worldName + i   int   1 when outer stone i of this world has been knocked down, else 0

void MiningManager::SaveData() {
    KeyValueStore& store = Prefs::Store();
    for (std::size_t i = 0; i < _isOuterStoneDropped.size(); ++i)
        store.SetInt(worldName + std::to_string(i), _isOuterStoneDropped[i] ? 1 : 0);
    store.Save();
}

void MiningManager::GetData() {
    const KeyValueStore& store = Prefs::Store();
    for (std::size_t i = 0; i < outerStones.size() && i < _isOuterStoneDropped.size(); ++i) {
        bool dropped = store.GetInt(worldName + std::to_string(i), 0) == 1;
        _isOuterStoneDropped[i] = dropped;
        if (dropped && outerStones[i]) outerStones[i]->SetActive(false);
    }
}

void MiningManager::StoneDropped(int id) {
    if (InRange(id, _isOuterStoneDropped.size())) _isOuterStoneDropped[id] = true;
}

// The chute stones, the box and the helicopter are the stone-drop part of the world; the miners
// already call ShowStone at every release of a delivered load.
void MiningManager::ShowStone(int) {}
void MiningManager::ShowBox() {}
void MiningManager::ShowHeliCopter() {}
void MiningManager::HeliCopterGone() {}

// ---- Lifecycle ----

void MiningManager::OnDisable() {
    SaveData();
    // The golden effect does not outlive the world: the timer stops and the looks and the
    // earning factor go back, so no trip keeps paying four times.
    if (isGoldenEffectRunning()) {
        CancelInvoke(kGoldenTimer);
        EndGoldenEffect();
    }
    ApplyDefaultMaterials();
}

void MiningManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MiningManager::OnApplicationPause(bool paused) {
    if (paused) SaveData();
}

void MiningManager::OnApplicationFocus(bool focused) {
    if (!focused) SaveData();
}

void MiningManager::OnApplicationQuit() { SaveData(); }

void MiningManager::Reflect() {
    Registrar<MiningManager>("MiningManager")
        .Field("layerScript", &MiningManager::layerScript)
        .Field("paths", &MiningManager::paths)
        .Field("outerStones", &MiningManager::outerStones)
        .Field("levelData", &MiningManager::levelData)
        .Field("isLevelComplete", &MiningManager::isLevelComplete)
        .Field("vipSpawnPoint", &MiningManager::vipSpawnPoint)
        .Field("vipPoints", &MiningManager::vipPoints)
        .Field("rotatePoint", &MiningManager::rotatePoint)
        .Field("cameraMinFov", &MiningManager::cameraMinFov)
        .Field("cameraMaxFov", &MiningManager::cameraMaxFov)
        .Field("maxUpPosition", &MiningManager::maxUpPosition)
        .Field("maxBottomPosition", &MiningManager::maxBottomPosition)
        .Field("maxCharacters", &MiningManager::maxCharacters)
        .Field("droppingStonePath", &MiningManager::droppingStonePath)
        .Field("helicopter", &MiningManager::helicopter)
        .Field("spawnPoint", &MiningManager::spawnPoint)
        .Field("pickingPoint", &MiningManager::pickingPoint)
        .Field("endPoint", &MiningManager::endPoint)
        .Field("heliCopterSize", &MiningManager::heliCopterSize)
        .Field("box", &MiningManager::box)
        .Field("boxBase", &MiningManager::boxBase)
        .Field("startPosition", &MiningManager::startPosition)
        .Field("endPosition", &MiningManager::endPosition)
        .Field("boxPosition", &MiningManager::boxPosition)
        .Field("worldName", &MiningManager::worldName)
        .Field("_isOuterStoneDropped", &MiningManager::_isOuterStoneDropped)
        .Field("_droppingStones", &MiningManager::_droppingStones)
        .Field("_stoneCounter", &MiningManager::_stoneCounter)
        .Field("_boxCounter", &MiningManager::_boxCounter)
        .Field("_alreadyCalled", &MiningManager::_alreadyCalled)
        .Operation("FractureObject", &MiningManager::FractureObject)
        .Operation("ChunkDataSave", &MiningManager::ChunkDataSave)
        .Operation("UpdatePath", &MiningManager::UpdatePath)
        .Operation("GetStone", &MiningManager::GetStone)
        .Operation("ShowGoldenEffect", &MiningManager::ShowGoldenEffect)
        .Operation("LevelCompleted", &MiningManager::LevelCompleted)
        .Operation("SaveData", &MiningManager::SaveData)
        .Operation("GetData", &MiningManager::GetData)
        .Operation("StoneDropped", &MiningManager::StoneDropped)
        .Operation("ShowStone", &MiningManager::ShowStone)
        .Operation("ShowBox", &MiningManager::ShowBox)
        .Operation("ShowHeliCopter", &MiningManager::ShowHeliCopter)
        .Operation("HeliCopterGone", &MiningManager::HeliCopterGone);
}

}  // namespace strata
