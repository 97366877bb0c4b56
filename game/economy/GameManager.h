#pragma once
// The economy of the gameplay scene: money and gems, the earning per miner trip, the three
// upgrades with their growing prices, the miners' speed and the booster multipliers, and the
// world index. It sets up a new game or loads the saved one when it wakes, asks for the world
// when it starts, and saves everything whenever the game may be left.
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "game/economy/GemCountUp.h"
#include "game/economy/Money.h"

#include <functional>
#include <memory>
#include <string>

namespace strata {

class EventSystem;

class GameManager : public Component {
public:
    inline static GameManager* Instance = nullptr;

    // Connections to parts of the game that live elsewhere and attach when they exist.
    // The HUD refreshes its gem text; the effects show the gems flying to the counter.
    inline static std::function<void()> onDiamondsChanged;
    inline static std::function<void(bool showLess)> onShowMoveAbleGems;

    Money totalMoney{0.0};
    int totalDiamonds = 0;
    Money currentEarningAmount{500.0};
    Money updatedRewardAmount{0.0};
    Money additionAmountOnUpgrade{20.0};
    Money currentEarningUpgradePrice{500.0};
    Money currentSpeedUpgradePrice{500.0};
    Money currentEmployeeCountPrice{500.0};
    int earningIndex = 1;
    int speedIndex = 1;
    int countIndex = 1;
    float timeToUpdateEarningFactor = 11.4f;
    float timeToUpdateSpeedFactor = 11.4f;
    float timeToUpdateCountFactor = 11.4f;
    float decreaseFactor = 0.1f;
    float minimumFactor = 2.0f;
    float employeeSpeedUpgradeValue = 0.1f;
    float employeeMaxSpeed = 6.0f;
    float currentSpeed = 2.0f;
    float speedFactor = 0.01f;
    float boostFactor = 1.0f;
    bool isBoostEnable = false;
    bool tempBooster = false;
    bool isTap = false;
    float permanentEarningFactor = 1.0f;
    bool isEarningBoostEnable = false;
    float goldenEarningFactor = 1.0f;
    bool isGoldenEffectEnable = false;
    bool isSpeedMax = false;
    bool isEmployeeCountMax = false;
    int currentLevel = 0;
    int currentWorldIndex = 0;
    int maxWorlds = 2;
    bool isLoadingDone = false;
    EventSystem* eventSystem = nullptr;
    Transform* gemTargetPosition = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnSaveState() override;

    // One miner trip: its pay (TripEarning) and the one-time earning join the total.
    void UpdateMoney();
    void UpdateMoney(Money money);
    // One trip's pay: the earning per trip times the permanent and the golden earning factors.
    // The trip credit adds it (and the one-time earning) to the total; the pop-up over the mine
    // and the floating text over a miner show it, so all three always agree.
    Money TripEarning() const;
    void UpdateEmployeeEarning();
    void UpdateEmployeeSpeed();
    void UpdateEmployeeCount();
    void UpdateDiamonds(int diamonds, bool showLess);
    void DetectDiamonds(int diamonds);
    Money GetUpgradesAverage() const;
    void ActivateSpeedBooster();
    // Game seconds left of the rewarded speed bonus; 0 while it is off.
    float SpeedBoosterSecondsLeft() const;
    void SetBooster(float bf);
    void UpdateBooster(int newBooster);
    void HideBooster();
    bool IsPointerOverUi() const;

    // Writes the whole economy to the saved game and makes it durable.
    void SaveData();

    float employeeSpeed() const { return _employeeSpeed; }
    int totalEmployeesUnlocked() const { return _totalEmployeesUnlocked; }
    // Gems credited whose count-up has not reached the total yet.
    long long pendingDiamonds() const { return _gemCount.Owed(); }

    static constexpr float kSpeedBoosterSeconds = 30.0f;

    static void Reflect();

private:
    void NewGame();
    void LoadData();
    void RequestWorld();
    void OnWorldLoaded(const AssetResult& result);
    void WorldDone();
    void EndSpeedBooster();
    void RefreshDiamonds();
    Money NextPrice(int settingSeconds, float divisor, int level);
    static int UpgradeSeconds(const char* key);

    float _employeeSpeed = 2.0f;
    int _totalEmployeesUnlocked = 1;
    Money _oneTimeEarning{0.0};
    float _multiplyFactor = 0.0f;

    GemCountUp _gemCount;
    // Cleared when this manager goes, so a world that arrives later finds no dangling owner.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace strata
