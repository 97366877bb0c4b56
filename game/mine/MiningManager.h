#pragma once
// The world manager: owns the layers, their paths and the outer stones, fractures layers for
// the miners, switches the layer path objects, completes the world and runs the golden effect.
#include "engine/core/Component.h"
#include "game/mine/Paths.h"

#include <string>
#include <vector>

namespace strata {

class HeliCopter;
class LayerPath;
class LayerScript;
class LevelData;

class MiningManager : public Component {
public:
    inline static MiningManager* Instance = nullptr;

    std::vector<LayerScript*> layerScript;  // the layers, in opening order
    std::vector<LayerPath*> paths;          // one path set per layer
    std::vector<GameObject*> outerStones;   // stones outside the layers; index = saved id
    LevelData* levelData = nullptr;
    std::vector<bool> isLevelComplete;  // one per layer; never saved
    Transform* vipSpawnPoint = nullptr;
    std::vector<Transform*> vipPoints;
    Transform* rotatePoint = nullptr;
    float cameraMinFov = 40.0f;
    float cameraMaxFov = 60.0f;
    float maxUpPosition = 25.0f;
    float maxBottomPosition = 0.0f;
    int maxCharacters = 10;                // hiring cap of this world
    std::vector<Paths> droppingStonePath;  // one chute per layer
    HeliCopter* helicopter = nullptr;      // made on the first box cycle and kept
    Transform* spawnPoint = nullptr;
    Transform* pickingPoint = nullptr;
    Transform* endPoint = nullptr;
    float heliCopterSize = 0.3f;
    GameObject* box = nullptr;
    GameObject* boxBase = nullptr;
    Transform* startPosition = nullptr;
    Transform* endPosition = nullptr;
    Transform* boxPosition = nullptr;
    std::string worldName;  // prefix of the outer-stone keys

    void FractureObject(int index);
    void ChunkDataSave(int index);
    void UpdatePath(int index);
    // A breakable model of kind `index`, as a child of this manager; none for an unknown kind.
    GameObject* GetStone(int index);
    void ShowGoldenEffect();
    void LevelCompleted(int id);
    void SaveData();
    void GetData();
    void StoneDropped(int id);
    void ShowStone(int id);
    void ShowBox();
    void ShowHeliCopter();
    void HeliCopterGone();

    bool isWorldComplete() const { return !isLevelComplete.empty() && isLevelComplete.back(); }
    bool isGoldenEffectRunning() const;
    // Game seconds until the golden effect ends; 0 while it is off.
    float GoldenSecondsLeft() const;
    int droppingStoneCount() const { return static_cast<int>(_droppingStones.size()); }
    const std::vector<GameObject*>& droppingStones() const { return _droppingStones; }
    bool isBoxCycleRunning() const { return _alreadyCalled; }
    int boxCounter() const { return _boxCounter; }
    bool isOuterStoneDropped(int id) const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnSaveState() override { SaveData(); }

    static void Reflect();

private:
    void EndGoldenEffect();
    void ApplyDefaultMaterials();
    bool HasBoxRig() const;

    std::vector<bool> _isOuterStoneDropped;
    std::vector<GameObject*> _droppingStones;  // pool of chute stones
    int _stoneCounter = 0;
    int _boxCounter = 0;
    bool _alreadyCalled = false;
    // The box's pose on its carrier, taken when the world starts and given back after each cycle.
    Quaternion _boxRestRotation = math::Identity();
    Vector3 _boxRestScale{1, 1, 1};
};

}  // namespace strata
