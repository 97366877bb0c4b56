#pragma once
// The shop's speed boosters and instant cash. Boosters bought with gems stack: their combined
// factor goes to the economy, which multiplies the miners' speed by it. Every running factor
// owns one countdown (SpeedBoosterTimer) that survives pauses and restarts; the manager shows a
// timer strip with the combined factor and the longest time left, and saves and restores the
// running set. Instant cash pays what the mine would earn in a number of minutes.
#include "engine/core/Component.h"
#include "game/economy/Money.h"

#include <map>
#include <string>
#include <vector>

namespace strata {

class GameObject;
class Image;
class SpeedBoosterTimer;
class Text;

class BoosterManager : public Component {
public:
    inline static BoosterManager* Instance = nullptr;

    // The shop's booster table, one entry per item: gems, minutes, factor, icons.
    std::vector<int> boosterGemsRequired;
    std::vector<int> boosterTime;
    std::vector<int> boosterFactor;
    std::vector<std::string> boosterIcon;        // sprite shown in the confirmation popup
    std::vector<std::string> headerBoosterIcon;  // sprite shown in the timer strip
    GameObject* boosterPanel = nullptr;          // confirmation popup after a purchase
    Image* iconImage = nullptr;
    Image* headerIconImage = nullptr;
    GameObject* timerPanel = nullptr;  // the timer strip of the HUD
    Text* timerText = nullptr;
    Text* multiplierBoosterText = nullptr;
    // The prefab every running factor's countdown is cloned from.
    std::string boosterSpeedBoosterTimer = "boosters/BoosterTimer";

    // The instant-cash table: minutes and gems per item, and the collect panel.
    std::vector<int> jumpTime;
    std::vector<int> timeWarpGemsRequired;
    Text* timeWarp30 = nullptr;
    Text* timeWarp60 = nullptr;
    Text* timeWarp120 = nullptr;
    GameObject* timeRewardPanel = nullptr;
    Text* timeTextAmount = nullptr;
    Money tmpMoney{0.0};  // waiting in the collect panel

    int currentBoosterSpeed = 1;  // 1: nothing runs
    int highestValueKey = 0;      // factor of the countdown with the most time left
    bool showTimeInHours = false;
    bool isBoostEnable = false;  // the strip is shown and refreshed every frame

    // Strip positions, local vertical: in view under the top bar, and away above it.
    static constexpr float kStripShown = -125.0f;
    static constexpr float kStripHidden = 250.0f;
    static constexpr float kStripMoveSeconds = 0.25f;
    static constexpr float kRestoreDelay = 0.1f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnSaveState() override;

    // Boosters.
    void OnBoosterButtonClick(int index);
    void ActivateNewBooster(int boosterSpeed, int boostTime);
    void DeActiveBooster(int boosterSpeed);
    int GetAllBoostersRemainingTime();
    void GetKeyWithMaxValue();
    std::string GetMaxBoosterTime() const;
    std::string GetMaxBoosterTimeInMint() const;
    void ShowBoosterPanel(int index);
    void ShowHeaderBoosterIcon(int index);
    void HideBoosterPanel();
    void ActivateSavedBoosters();
    void ActiveSavedBooster(int boosterSpeed, int count);
    void UpdateBoosterOnStart();
    void SaveActiveBoosters() { WriteActiveBoosters(false); }
    static int TotalActivatedBooster();
    static void TotalActivatedBooster(int value);

    // Instant cash.
    void UpdateTimeWrapsValues();
    Money GetTimeJumpMoney(int time) const;
    void On_Time_Warp_ButtonClick(int index);
    void ShowTimePanel(Money amount);
    void HideTimePanel();
    void OnTimeWarpCollectButtonClick();

    // The running factors in map order, with their countdowns and counts.
    struct RunningBooster {
        int factor = 0;
        SpeedBoosterTimer* timer = nullptr;
        int count = 0;
    };
    const std::vector<RunningBooster>& running() const { return _running; }
    std::map<std::string, SpeedBoosterTimer*> boosterTimers() const;
    std::map<std::string, int> boosterCount() const;

    static void Reflect();

private:
    // Quiet: the autosave, which runs every few seconds, logs nothing.
    void WriteActiveBoosters(bool quiet);
    RunningBooster* Find(int factor);
    SpeedBoosterTimer* NewCountdown(int factor);
    void MoveStrip(float localY);
    void ShowMultiplier();

    // Both "maps" of the running set in one list, so they hold the same keys in the same order.
    std::vector<RunningBooster> _running;
};

}  // namespace strata
