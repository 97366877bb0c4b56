/*
 * Runs one mining world from load to unload. Awake restores the knocked-down outer stones and the
 * default looks; Start passes the world's settings to the other managers and fills the pool of
 * chute stones. During play, fracture and save requests go to the layer at the given index, while
 * ShowStone slides a pooled stone and counts drops. A tenth drop can start the box cycle, which
 * runs from carrier to helicopter and ends in HeliCopterGone, where the next cycle is allowed
 * again. The outer-stone flags live in memory and reach the store through SaveData.
 */
#include "game/mine/MiningManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "game/ads/AnalyticEvents.h"
#include "game/economy/DataManager.h"
#include "game/economy/EventManagerScript.h"
#include "game/economy/GameManager.h"
#include "game/mine/CameraTouchScript.h"
#include "game/mine/HeliCopter.h"
#include "game/mine/LayerPath.h"
#include "game/mine/LayerScript.h"
#include "game/mine/LevelData.h"
#include "game/mine/VipManager.h"
#include "game/mine/WorkerManager.h"
#include "game/ui/GamePlayGui.h"

#include <algorithm>

namespace strata {

namespace {
// Starting, cancelling and querying the effect all find the timer by this name, so they have to
// share the one constant.
const std::string kGoldenTimer = "GoldenEffect";
constexpr float kGoldenSeconds = 30.0f;
constexpr float kGoldenFactor = 4.0f;
// A full pool reuses a stone ten drops later. With a slide of one second, a stone is still moving
// at that point only if ten drops fall within that second.
constexpr int kChuteStones = 10;
constexpr float kChuteSeconds = 1.0f;
constexpr float kTrackSeconds = 1.0f;
constexpr int kDropsPerBox = 10;

// True for 0 to size - 1. With an empty list every index fails, so callers can index straight
// after this test.
bool InRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }
}  // namespace

// ---- Start-up ----

void MiningManager::Awake() {
    Instance = this;
    // Sized before GetData runs, because GetData fills only slots that exist; with an empty vector
    // no saved stone would be restored.
    _isOuterStoneDropped.assign(outerStones.size(), false);
    ApplyDefaultMaterials();
    if (auto* camera = Engine::Current().FindObjectOfType<CameraTouchScript>(true))
        camera->UpdateCamera(rotatePoint, cameraMinFov, cameraMaxFov, maxUpPosition, maxBottomPosition);
    GetData();
    if (levelData) levelData->UpdateMaterial();
    else Debug::LogError("MiningManager: the world has no LevelData");
    // The walking routes are derived now, so path objects that start inactive are ready too.
    for (LayerPath* path : paths)
        if (path) path->UpdatePathPoints();
}

void MiningManager::Start() {
    if (VipManager* vip = VipManager::Instance) {
        vip->vipObjectSpawnPosition = vipSpawnPoint;
        vip->vipPoints = vipPoints;
    }
    // The hiring cap differs per world, so the worker manager is given this world's value at each
    // start.
    if (WorkerManager::Instance) WorkerManager::Instance->maxEmployeesToUnlock = maxCharacters;
    if (VipManager::Instance && levelData) VipManager::Instance->UpdateScale(levelData->vipScale);
    if (!droppingStonePath.empty() && droppingStonePath.size() != layerScript.size())
        Debug::LogWarning("MiningManager: " + std::to_string(droppingStonePath.size()) + " chutes for " +
                          std::to_string(layerScript.size()) + " layers; a layer without one drops no stone");
    if (box) {
        // Taken before any box cycle can move the box; HeliCopterGone puts these local values back
        // after each cycle.
        _boxRestRotation = box->transform.localRotation;
        _boxRestScale = box->transform.localScale;
    }
    if (levelData && !levelData->moveAbleStones.empty())
        for (int i = 0; i < kChuteStones; ++i) {
            GameObject* stone = Engine::Current().Instantiate(levelData->moveAbleStones, transform);
            // A prefab that cannot be made ends the filling early. ShowStone works with whatever
            // size the pool has, including none.
            if (!stone) break;
            stone->SetActive(false);
            _droppingStones.push_back(stone);
        }
}

// ---- Layers ----

void MiningManager::FractureObject(int index) {
    // An unknown index or an empty slot is ignored, so miners may call this without knowing how
    // many layers the world has.
    if (InRange(index, layerScript.size()) && layerScript[index]) layerScript[index]->FractureObject();
}

void MiningManager::ChunkDataSave(int index) {
    if (InRange(index, layerScript.size()) && layerScript[index]) layerScript[index]->UpdatedChunkFractured();
}

// Shows the path of the layer just opened and hides the one before it. UpdatePath(3) turns path 2
// off and path 3 on. Path 0 is switched off last, so it ends inactive even for index 0.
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
    // The flag is set before the event is raised, so a listener that reports the same layer again
    // does not raise it twice. An id out of range changes nothing.
    if (InRange(id, isLevelComplete.size()) && !isLevelComplete[id]) {
        isLevelComplete[id] = true;
        EventManagerScript::OnLayerCompleted.Raise(id);
    }
    // Only the last layer's flag decides: in a world of five layers, completing id 4 completes the
    // world whatever flags 0 to 3 say.
    if (!isWorldComplete()) return;
    if (GamePlayGui::Instance) GamePlayGui::Instance->ShowNextWorldPanel();
    // The panel is already up; a failing analytics call is reported and passed on to the caller.
    if (AnalyticEvents* analytics = AnalyticEvents::Instance()) {
        try {
            analytics->Log_world_completed_getEvent(std::to_string(DataManager::CurrentWorldIndex()));
        } catch (const std::exception& e) {
            Debug::LogError(std::string("world_completed could not be logged: ") + e.what());
            throw;
        }
    }
}

// ---- Golden effect ----

void MiningManager::ShowGoldenEffect() {
    if (GamePlayGui::Instance && GamePlayGui::Instance->goldenDigPanel)
        GamePlayGui::Instance->goldenDigPanel->ClosePanel();
    if (GameManager* gm = GameManager::Instance) {
        gm->isGoldenEffectEnable = true;
        // Assigned rather than multiplied, so a second reward during the effect leaves the factor
        // at 4 instead of raising it to 16.
        gm->goldenEarningFactor = kGoldenFactor;
    }
    if (levelData)
        for (CustomMaterial& m : levelData->customMaterials)
            m.UpdateToGoldenEffect(levelData->goldenColor, levelData->goldenTexture);
    // A second reward restarts the 30 seconds.
    CancelInvoke(kGoldenTimer);
    Invoke([this] { EndGoldenEffect(); }, kGoldenSeconds, kGoldenTimer);
}

// The pending timer is itself the running state; there is no separate flag that could disagree
// with it.
bool MiningManager::isGoldenEffectRunning() const {
    return Engine::Current().scheduler().HasInvoke(this, kGoldenTimer);
}

float MiningManager::GoldenSecondsLeft() const {
    // Clamped so that a negative time left from the scheduler reads as 0.
    return static_cast<float>(std::max(0.0, Engine::Current().scheduler().InvokeTimeLeft(this, kGoldenTimer)));
}

// Reached from the timer, or from OnDisable when the world closes early. Looks, flag and factor
// are undone together, so earnings and appearance stay in step.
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
    // Every flag is written, zeros included, so the store matches memory after each save. The keys
    // are built from worldName, so two worlds need names that do not produce the same key.
    KeyValueStore& store = Prefs::Store();
    for (std::size_t i = 0; i < _isOuterStoneDropped.size(); ++i)
        store.SetInt(worldName + std::to_string(i), _isOuterStoneDropped[i] ? 1 : 0);
    store.Save();
}

void MiningManager::GetData() {
    const KeyValueStore& store = Prefs::Store();
    for (std::size_t i = 0; i < outerStones.size() && i < _isOuterStoneDropped.size(); ++i) {
        // A key that was never saved reads as 0, which leaves the stone standing on a first visit.
        bool dropped = store.GetInt(worldName + std::to_string(i), 0) == 1;
        _isOuterStoneDropped[i] = dropped;
        if (dropped && outerStones[i]) outerStones[i]->SetActive(false);
    }
}

// Changes memory only; the mark becomes lasting with the next SaveData.
void MiningManager::StoneDropped(int id) {
    if (InRange(id, _isOuterStoneDropped.size())) _isOuterStoneDropped[id] = true;
}

bool MiningManager::isOuterStoneDropped(int id) const {
    return InRange(id, _isOuterStoneDropped.size()) && _isOuterStoneDropped[static_cast<std::size_t>(id)];
}

// ---- Stone drops, box and helicopter ----

void MiningManager::ShowStone(int id) {
    // An empty pool is skipped here, which also keeps the modulo below from dividing by zero.
    if (!droppingStonePath.empty() && !_droppingStones.empty()) {
        if (InRange(id, droppingStonePath.size())) {
            const Paths& chute = droppingStonePath[static_cast<std::size_t>(id)];
            GameObject* stone = _droppingStones[static_cast<std::size_t>(_stoneCounter)];
            // A stone still sliding is simply started again from this chute.
            Tweens::Kill(&stone->transform);
            stone->transform.SetPosition(chute.startPoint);
            stone->SetActive(true);
            Tweens::Move(&stone->transform, chute.endPoint, kChuteSeconds)->SetEase(Ease::Linear);
        }
        // Moves round the pool: with ten stones, 9 is followed by 0. The slot advances even when
        // the layer has no chute.
        _stoneCounter = (_stoneCounter + 1) % static_cast<int>(_droppingStones.size());
    }
    // Every drop of the world counts; a tenth drop during a running cycle starts nothing.
    ++_boxCounter;
    // Drops 10, 20 and 30 are the candidates. If a cycle is still running at drop 20, the next
    // chance is drop 30.
    if (_boxCounter % kDropsPerBox == 0 && !_alreadyCalled) {
        // Set before the call, because ShowBox clears it again when the rig is incomplete; set
        // afterwards, it would stay true and block every later cycle.
        _alreadyCalled = true;
        ShowBox();
    }
}

// ShowBox and its callbacks use these objects without further null tests, so all five must be
// present before a cycle starts.
bool MiningManager::HasBoxRig() const { return box && boxBase && startPosition && endPosition && boxPosition; }

void MiningManager::ShowBox() {
    if (!HasBoxRig()) {
        Debug::LogWarning("MiningManager: the world has no complete box rig; no box cycle");
        _alreadyCalled = false;
        return;
    }
    Transform* carrier = &boxBase->transform;
    Tweens::Kill(carrier);
    // The cycle is chained through completion callbacks: the carrier goes to the start point in
    // one second, the box appears, the carrier takes another second to the end point, and only
    // then is the helicopter called.
    Tweens::Move(carrier, startPosition->position(), kTrackSeconds)->SetEase(Ease::Linear).OnComplete([this, carrier] {
        box->SetActive(true);
        Tweens::Move(carrier, endPosition->position(), kTrackSeconds)->SetEase(Ease::Linear).OnComplete([this] {
            ShowHeliCopter();
        });
    });
}

void MiningManager::ShowHeliCopter() {
    // The helicopter is kept between cycles and merely reactivated. A pointer whose object is no
    // longer live is dropped, and a new one is made.
    if (!Engine::Current().IsLive(helicopter)) {
        helicopter = nullptr;
        GameObject* made = levelData && !levelData->heliCopter.empty()
                               ? Engine::Current().Instantiate(levelData->heliCopter)
                               : nullptr;
        HeliCopter* heli = made ? made->GetComponent<HeliCopter>() : nullptr;
        if (!heli) {
            Debug::LogError("MiningManager: the world's helicopter \"" +
                            (levelData ? levelData->heliCopter : std::string()) +
                            "\" cannot be made; the box cycle ends here");
            // A prefab that was made but lacks the HeliCopter component must not stay in the
            // scene. HeliCopterGone then hides the box and clears the cycle flag, so a later tenth
            // drop can try again.
            if (made) Engine::Current().Destroy(made);
            HeliCopterGone();
            return;
        }
        made->transform.SetParent(transform, true);
        helicopter = heli;
        // The route is assigned once, when the helicopter is made, and before StartWorking is
        // called.
        helicopter->AssignPath(spawnPoint, pickingPoint, endPoint);
        made->transform.localScale = Vector3(heliCopterSize);
    } else {
        helicopter->gameObject->SetActive(true);
    }
    helicopter->StartWorking(box);
}

// Ends a cycle, finished or failed. The helicopter may be missing here, so it is tested before it
// is hidden.
void MiningManager::HeliCopterGone() {
    if (Engine::Current().IsLive(helicopter)) helicopter->gameObject->SetActive(false);
    if (box) box->SetActive(false);
    _alreadyCalled = false;
    if (box && boxBase) {
        // The parent comes first: local rotation and scale are relative to it, so the rest values
        // fit only once the box is back under its carrier.
        box->transform.SetParent(&boxBase->transform, true);
        if (boxPosition) box->transform.SetPosition(boxPosition->position());
        box->transform.localRotation = _boxRestRotation;
        box->transform.localScale = _boxRestScale;
    }
}

// ---- Lifecycle ----

void MiningManager::OnDisable() {
    SaveData();
    // The golden effect does not outlive the world: the timer stops and the looks and the
    // earning factor go back, so no trip keeps paying four times.
    if (isGoldenEffectRunning()) {
        // Cancelled before the effect is ended by hand, so the timer cannot fire later and end it
        // a second time.
        CancelInvoke(kGoldenTimer);
        EndGoldenEffect();
    }
    // Runs even when no effect was active, so the world's materials are at their default look
    // whenever it is disabled.
    ApplyDefaultMaterials();
}

void MiningManager::OnDestroy() {
    // Cleared only by the current holder; if another manager has already registered itself, its
    // pointer survives this one's destruction.
    if (Instance == this) Instance = nullptr;
}

void MiningManager::OnApplicationPause(bool paused) {
    // Mobile systems may end a paused app without a quit call, so the flags are stored on the way
    // out, as they are on lost focus.
    if (paused) SaveData();
}

void MiningManager::OnApplicationFocus(bool focused) {
    if (!focused) SaveData();
}

void MiningManager::OnApplicationQuit() { SaveData(); }

// Private run state is registered beside the settings, and the strings are the names by which
// members are found; renaming one affects whatever uses the old name.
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
        .Property<float>("goldenSecondsLeft", [](const MiningManager& m) { return m.GoldenSecondsLeft(); })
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
