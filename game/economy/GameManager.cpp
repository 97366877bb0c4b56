/*
 * Keeps the player's balance, gems, upgrade prices and miner speed in memory, and moves them to
 * and from the saved game through DataManager. Awake either sets up a new game or loads the saved
 * one, and Start then requests the world of the loaded index. Trips and purchases change the
 * totals first and raise the money event afterwards, so listeners read settled values. Gems take a
 * slower path: credits wait in a count that Update feeds into the total. Lifecycle callbacks save
 * only for the component registered as Instance, so a duplicate cannot overwrite the game with its
 * own values.
 */
#include "game/economy/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/DataManager.h"
#include "game/economy/EventManagerScript.h"
#include "game/economy/LoadingAnimation.h"
#include "game/economy/Preferences.h"
#include "game/mine/WorkerManager.h"
#include "game/ui/GamePlayGui.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace strata {

namespace {

// The booster's timer is scheduled, cancelled and queried under this one name, so all three uses
// must share it.
constexpr const char* kSpeedBoosterEnd = "EndSpeedBooster";

// A saved amount that is missing though the game was set up is damage; the field keeps its
// class default so the economy stays playable.
void LoadMoney(Money& field, const std::optional<Money>& saved, const char* key) {
    if (saved) field = *saved;
    else Debug::LogWarning(std::string("Saved game has no amount under \"") + key + "\"; keeping " + field.ToString());
}

// A divisor at or below zero would make every later price infinite.
void LoadDivisor(float& field, float saved, const char* type) {
    // Infinity would pass the test against zero, yet dividing by it turns the price factor into 0,
    // hence the separate finiteness check.
    if (std::isfinite(saved) && saved > 0.0f) field = saved;
    else
        Debug::LogWarning(std::string("Saved price divisor ") + type + " is not usable; keeping " +
                          std::to_string(field));
}

}  // namespace

// ---- Waking, starting and saving ----

void GameManager::Awake() {
    // A second manager leaves before it reads or writes any saved key, and the first one stays
    // registered.
    if (Instance && Instance != this) {
        Destroy(gameObject);
        return;
    }
    Instance = this;
    // The flag is 0 until NewGame stores 1, so a nonzero value means there is a game to load.
    if (DataManager::IsFirstTimeStart() != 0) LoadData();
    else NewGame();
    // This flag has no saved key; it is worked out again from the speed on each wake.
    isSpeedMax = _employeeSpeed >= employeeMaxSpeed;
    // Trips are paid from updatedRewardAmount, which is not saved either, so it has to follow the
    // earning amount once that is loaded.
    updatedRewardAmount = currentEarningAmount;
}

// Sets the opening prices and one miner, then saves at once so the next launch takes the LoadData
// path. Fields not assigned here, such as the earning amount and the speed, are saved with the
// values the component already holds.
void GameManager::NewGame() {
    currentEarningUpgradePrice = Money(500.0, MoneyPrefix::EMPTY);
    currentSpeedUpgradePrice = Money(500.0, MoneyPrefix::EMPTY);
    currentEmployeeCountPrice = Money(500.0, MoneyPrefix::EMPTY);
    _totalEmployeesUnlocked = 1;
    totalMoney = Money(0.0, MoneyPrefix::EMPTY);
    // Gems are read from the store instead of being zeroed, because SaveData below writes the
    // total back and would otherwise erase an amount already there.
    totalDiamonds = DataManager::TotalDiamonds();
    DataManager::IsFirstTimeStart(1);
    SaveData();
}

// Mirrors SaveData key by key; a value added to one needs its counterpart in the other. Speeds
// come last because they are derived from values read earlier.
void GameManager::LoadData() {
    LoadMoney(totalMoney, DataManager::TotalMoney(), "TotalMoney");
    LoadMoney(currentEarningAmount, DataManager::EmployeeCurrentEarningAmount(), "EmployeeCurrentEarningAmount");
    LoadMoney(currentEarningUpgradePrice, DataManager::EmployeeEarningUpgradeAmount(), "EmployeeEarningUpgradeAmount");
    LoadMoney(currentEmployeeCountPrice, DataManager::EmployeeCountUpgradeAmount(), "EmployeeCountUpgradeAmount");
    LoadMoney(currentSpeedUpgradePrice, DataManager::EmployeeSpeedUpgradeAmount(), "EmployeeSpeedUpgradeAmount");
    _totalEmployeesUnlocked = DataManager::TotalEmployeesUnlocked();
    // A missing key reads as 0.0, which would leave the miners standing still, so the key's
    // presence is tested before the field is replaced.
    if (Prefs::HasKey("EmployeeCurrentSpeed")) _employeeSpeed = DataManager::EmployeeCurrentSpeed();
    else Debug::LogWarning("Saved game has no miner speed; keeping " + std::to_string(_employeeSpeed));
    speedIndex = DataManager::MultiplyFactor("SpeedIndex");
    countIndex = DataManager::MultiplyFactor("CountIndex");
    earningIndex = DataManager::MultiplyFactor("EarningIndex");
    LoadDivisor(timeToUpdateCountFactor, DataManager::TimeToUpgrade("timeToUpdateCountFactor"),
                "timeToUpdateCountFactor");
    LoadDivisor(timeToUpdateEarningFactor, DataManager::TimeToUpgrade("timeToUpdateEarningFactor"),
                "timeToUpdateEarningFactor");
    LoadDivisor(timeToUpdateSpeedFactor, DataManager::TimeToUpgrade("timeToUpdateSpeedFactor"),
                "timeToUpdateSpeedFactor");
    totalDiamonds = DataManager::TotalDiamonds();
    isEarningBoostEnable = DataManager::IsEarningBoostEnable() == 1;
    isBoostEnable = DataManager::IsBoostEnable() == 1;
    currentEarningUpgradePrice = Money::Multiply(currentEarningUpgradePrice, 1.0);
    currentEmployeeCountPrice = Money::Multiply(currentEmployeeCountPrice, 1.0);
    currentSpeedUpgradePrice = Money::Multiply(currentSpeedUpgradePrice, 1.0);
    // Each speed upgrade adds 0.05 here and 1 to speedIndex, so the factor can be rebuilt without
    // a key of its own: index 4 gives 0.20.
    speedFactor = static_cast<float>(speedIndex) * 0.05f;
    currentSpeed = _employeeSpeed * boostFactor;
    currentWorldIndex = DataManager::CurrentWorldIndex();
}

// Writes every value to the store and makes them durable with the single Prefs::Save at the end,
// since the DataManager accessors never save by themselves.
void GameManager::SaveData() {
    DataManager::TotalMoney(totalMoney);
    DataManager::EmployeeCurrentEarningAmount(currentEarningAmount);
    DataManager::EmployeeEarningUpgradeAmount(currentEarningUpgradePrice);
    DataManager::EmployeeCountUpgradeAmount(currentEmployeeCountPrice);
    DataManager::EmployeeSpeedUpgradeAmount(currentSpeedUpgradePrice);
    DataManager::TotalEmployeesUnlocked(_totalEmployeesUnlocked);
    DataManager::EmployeeCurrentSpeed(_employeeSpeed);
    DataManager::MultiplyFactor("SpeedIndex", speedIndex);
    DataManager::MultiplyFactor("CountIndex", countIndex);
    DataManager::MultiplyFactor("EarningIndex", earningIndex);
    DataManager::TimeToUpgrade("timeToUpdateCountFactor", timeToUpdateCountFactor);
    DataManager::TimeToUpgrade("timeToUpdateEarningFactor", timeToUpdateEarningFactor);
    DataManager::TimeToUpgrade("timeToUpdateSpeedFactor", timeToUpdateSpeedFactor);
    // Gems still counting up are the player's already; a save in the middle of a count keeps them.
    long long gems = static_cast<long long>(totalDiamonds) + _gemCount.Owed();
    // The sum is made in long long so it cannot wrap, then limited to int: 2147483640 gems with 20
    // still owed are stored as 2147483647.
    DataManager::TotalDiamonds(static_cast<int>(
        std::clamp<long long>(gems, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    DataManager::IsEarningBoostEnable(isEarningBoostEnable ? 1 : 0);
    DataManager::IsBoostEnable(isBoostEnable ? 1 : 0);
    DataManager::CurrentWorldIndex(currentWorldIndex);
    Prefs::Save();
}

// Runs after Awake, which must already have loaded currentWorldIndex. The guard keeps a duplicate
// from requesting a second world.
void GameManager::Start() {
    if (Instance != this) return;
    RequestWorld();
    auto& prefs = Preferences::Instance();
    if (prefs.isOneTimeDataSet == 0) prefs.Set_isOneTimeDataSet(1);
}

void GameManager::OnDisable() {
    if (Instance != this) return;
    // The pending timer calls back into this component, so it is dropped before the component goes
    // out of use.
    CancelInvoke(kSpeedBoosterEnd);
    // Credits still waiting or counting are finished at once rather than lost with the scene.
    if (_gemCount.Flush(totalDiamonds)) RefreshDiamonds();
    Debug::Log("Save Data On Disable");
    SaveData();
}

// Only the registered manager clears Instance; the end of a duplicate leaves the real one
// reachable.
void GameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    // Expires the weak pointer held by a world request still under way, which is how its callback
    // learns that this object is gone.
    _alive.reset();
}

// Saves on the way into the background only; a mobile system may end a paused app without any quit
// callback.
void GameManager::OnApplicationPause(bool paused) {
    if (Instance != this || !paused) return;
    Debug::Log("Save Data On Pause");
    SaveData();
}

void GameManager::OnApplicationFocus(bool focused) {
    if (Instance != this || focused) return;
    Debug::Log("Save Data On Focus Lost");
    SaveData();
}

void GameManager::OnApplicationQuit() {
    if (Instance != this) return;
    SaveData();
}

// The autosave: the same keys as every other save, without a line in the log each time.
void GameManager::OnSaveState() {
    if (Instance != this) return;
    SaveData();
}

// ---- The world of the current index ----

void GameManager::RequestWorld() {
    // With no worlds configured there is nothing to wait for, so loading is reported done at once
    // and the loading screen does not stay up.
    if (maxWorlds <= 0) {
        WorldDone();
        return;
    }
    // A saved index that names no world (damaged, or from a build with more worlds) starts the
    // first one rather than leaving an empty mine.
    if (currentWorldIndex < 0 || currentWorldIndex >= maxWorlds) {
        Debug::LogWarning("World index " + std::to_string(currentWorldIndex) + " is not a world (0 to " +
                          std::to_string(maxWorlds - 1) + "); world 0 is loaded instead");
        // The index itself is corrected, so the next save stores it too: with 3 worlds, a saved 5
        // becomes 0 for good.
        currentWorldIndex = 0;
    }
    std::string key = "World_" + std::to_string(currentWorldIndex);
    // The callback may run after this object is destroyed, so it must test this copy before it
    // touches any member.
    std::weak_ptr<bool> alive = _alive;
    Addressables::InstantiateAsync(key, nullptr, [this, alive](const AssetResult& result) {
        if (alive.expired()) {
            // The scene that asked for this world has closed; the world has no place any more.
            if (result.instance) Engine::Current().Destroy(result.instance);
            return;
        }
        OnWorldLoaded(result);
    });
}

// Success and failure both end in WorldDone, so a failed load still releases the loading screen.
void GameManager::OnWorldLoaded(const AssetResult& result) {
    if (!result.ok())
        Debug::LogError("World_" + std::to_string(currentWorldIndex) + " could not be loaded (" + result.error +
                        "); the game goes on with an empty mine");
    WorldDone();
}

void GameManager::WorldDone() {
    isLoadingDone = true;
    if (LoadingAnimation::Instance) LoadingAnimation::Instance->DisableMe();
}

// ---- Money ----

// Both products by the float operator, which keeps the prefix before normalising.
Money GameManager::TripEarning() const { return (updatedRewardAmount * permanentEarningFactor) * goldenEarningFactor; }

// Credits one trip. An updatedRewardAmount of 10 with a permanent factor of 2 and a golden factor
// of 1.5 pays 30, plus _oneTimeEarning. Both events come after the additions, so handlers see the
// new balance.
void GameManager::UpdateMoney() {
    totalMoney = totalMoney + TripEarning();
    totalMoney = totalMoney + _oneTimeEarning;
    EventManagerScript::OnTripPaid.Raise();
    EventManagerScript::MoneyUpdateCalled();
}

// Adds the amount exactly as given: no earning factors apply, and OnTripPaid stays silent so the
// statistics do not count a trip.
void GameManager::UpdateMoney(Money money) {
    totalMoney = totalMoney + money;
    EventManagerScript::MoneyUpdateCalled();
}

// Price is earning amount × level × (seconds / divisor) + _oneTimeEarning. An earning of 10 at
// level 2 with 60 seconds and a divisor of 12 gives 10 × 2 × 5 = 100 before the last term. A
// smaller divisor means a higher price, and it must stay above zero.
Money GameManager::NextPrice(int settingSeconds, float divisor, int level) {
    _multiplyFactor = static_cast<float>(settingSeconds) / divisor;
    Money price = Money::Multiply(Money::Multiply(currentEarningAmount, static_cast<double>(level)),
                                  static_cast<double>(_multiplyFactor));
    return Money::Add(price, _oneTimeEarning);
}

// Charges the current price without comparing it with the balance, so callers settle affordability
// first. The next price uses the already lowered divisor, but the earning amount and index from
// before this upgrade; moving those lines changes every later price.
void GameManager::UpdateEmployeeEarning() {
    // The test precedes the subtraction, so the divisor can end up to one step under the minimum:
    // with a minimum of 1 and a step of 0.4, 1.2 becomes 0.8 and then stays.
    if (timeToUpdateEarningFactor > minimumFactor) timeToUpdateEarningFactor -= decreaseFactor;
    totalMoney = totalMoney - currentEarningUpgradePrice;
    currentEarningUpgradePrice =
        NextPrice(Preferences::Instance().upgrade_time_seconds_profit, timeToUpdateEarningFactor, earningIndex);
    currentEarningAmount = currentEarningAmount + additionAmountOnUpgrade;
    updatedRewardAmount = currentEarningAmount;
    ++earningIndex;
    EventManagerScript::MoneyUpdateCalled();
}

void GameManager::UpdateEmployeeSpeed() {
    // At the cap nothing is charged and no event is raised. The cap is checked before the step, so
    // with a maximum of 5 and a step of 0.4, a speed of 4.8 still rises to 5.2.
    if (_employeeSpeed >= employeeMaxSpeed) {
        isSpeedMax = true;
        return;
    }
    totalMoney = totalMoney - currentSpeedUpgradePrice;
    _employeeSpeed += employeeSpeedUpgradeValue;
    speedFactor += 0.05f;
    currentSpeed = _employeeSpeed * boostFactor;
    // Unlike the earning upgrade, this price uses the divisor as it stands; the lowering below
    // first counts at the next purchase.
    currentSpeedUpgradePrice =
        NextPrice(Preferences::Instance().upgrade_time_seconds_speed, timeToUpdateSpeedFactor, speedIndex);
    ++speedIndex;
    if (timeToUpdateSpeedFactor > minimumFactor) timeToUpdateSpeedFactor -= decreaseFactor;
    EventManagerScript::MoneyUpdateCalled();
}

void GameManager::UpdateEmployeeCount() {
    // Both refusals, no worker manager and a full crew, come before the charge, so a miner that
    // cannot be spawned is never paid for.
    WorkerManager* workers = WorkerManager::Instance;
    if (!workers) {
        Debug::LogWarning("No miner can be hired without a worker manager; nothing bought");
        return;
    }
    if (_totalEmployeesUnlocked >= workers->maxEmployeesToUnlock) {
        isEmployeeCountMax = true;
        return;
    }
    totalMoney = totalMoney - currentEmployeeCountPrice;
    currentEmployeeCountPrice =
        NextPrice(Preferences::Instance().upgrade_time_seconds_hiring, timeToUpdateCountFactor, countIndex);
    ++countIndex;
    if (timeToUpdateCountFactor > minimumFactor) timeToUpdateCountFactor -= decreaseFactor;
    ++_totalEmployeesUnlocked;
    // Checked again after the hire so the purchase that fills the crew sets the flag itself: with
    // a limit of 10, going from 9 to 10 marks it.
    if (_totalEmployeesUnlocked >= workers->maxEmployeesToUnlock) isEmployeeCountMax = true;
    workers->SpawnWorker();
    EventManagerScript::MoneyUpdateCalled();
}

// The plain mean of the three current upgrade prices; in a new game, where each is 500, it is 500.
Money GameManager::GetUpgradesAverage() const {
    return Money::Division(currentEmployeeCountPrice + currentSpeedUpgradePrice + currentEarningUpgradePrice, 3.0);
}

// ---- Gems ----

void GameManager::UpdateDiamonds(int diamonds, bool showLess) {
    // The credit is only queued here, with its start time; totalDiamonds grows later in Update,
    // while SaveData already counts what is owed.
    if (onShowMoveAbleGems) onShowMoveAbleGems(showLess);
    _gemCount.Add(diamonds, Time::timeAsDouble());
}

void GameManager::Update() {
    if (_gemCount.Empty()) return;
    // Listeners are told only when Advance reports a change, not on every frame of a running
    // count.
    if (_gemCount.Advance(Time::timeAsDouble(), totalDiamonds)) RefreshDiamonds();
}

// Spending takes effect at once and draws on totalDiamonds alone, not on gems still being counted
// up. The amount is not checked against the total here.
void GameManager::DetectDiamonds(int diamonds) {
    totalDiamonds -= diamonds;
    EventManagerScript::OnGemsSpent.Raise(diamonds);
    RefreshDiamonds();
}

void GameManager::RefreshDiamonds() {
    if (onDiamondsChanged) onDiamondsChanged();
}

// ---- Speed ----

void GameManager::ActivateSpeedBooster() {
    // While this flag is set, SetBooster is ignored. The doubling sits on top of the standing
    // factor: a speed of 2 with a boostFactor of 1.5 runs at 6.
    tempBooster = true;
    currentSpeed = _employeeSpeed * boostFactor * 2.0f;
    if (GamePlayGui::Instance) GamePlayGui::Instance->HideSpeedBoosterPanel();
    // A second booster while one runs gives a full 30 s from now, not the rest of the first one.
    CancelInvoke(kSpeedBoosterEnd);
    Invoke([this] { EndSpeedBooster(); }, kSpeedBoosterSeconds, kSpeedBoosterEnd);
}

// Reads the time from the scheduler instead of keeping a countdown, and never reports less than
// zero.
float GameManager::SpeedBoosterSecondsLeft() const {
    return tempBooster
               ? static_cast<float>(std::max(0.0, Engine::Current().scheduler().InvokeTimeLeft(this, kSpeedBoosterEnd)))
               : 0.0f;
}

// Recomputes the speed from its parts instead of halving it, so a speed upgrade bought during the
// booster is kept.
void GameManager::EndSpeedBooster() {
    tempBooster = false;
    currentSpeed = _employeeSpeed * boostFactor;
}

// Gives way to a booster already in force, whether set by UpdateBooster or timed; the request is
// dropped, not remembered.
void GameManager::SetBooster(float bf) {
    if (isBoostEnable || tempBooster) return;
    boostFactor = bf;
    currentSpeed = _employeeSpeed * bf;
}

// Sets isBoostEnable, which shuts out SetBooster until HideBooster clears it; the flag is also
// saved.
void GameManager::UpdateBooster(int newBooster) {
    boostFactor = static_cast<float>(newBooster);
    currentSpeed = _employeeSpeed * static_cast<float>(newBooster);
    isBoostEnable = true;
}

void GameManager::HideBooster() {
    boostFactor = 1.0f;
    isBoostEnable = false;
    currentSpeed = _employeeSpeed;
}

// ---- Touch ----

bool GameManager::IsPointerOverUi() const {
    // The scene's event system; one that was left unset falls back to the one handling input.
    const EventSystem* events = eventSystem ? eventSystem : EventSystem::current;
    // Without any event system no touch can be over the interface. Otherwise one touch over it is
    // enough, and with no touches the answer is false.
    if (!events) return false;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (events->IsPointerOverGameObject(Input::GetTouch(i).fingerId)) return true;
    return false;
}

// Publishes fields and operations under text names, which may differ from the member, as with
// employeeSpeed for _employeeSpeed. The casts pick one UpdateMoney overload each, and the two
// properties are computed by a getter on every read.
void GameManager::Reflect() {
    Registrar<GameManager>("GameManager")
        .Field("totalMoney", &GameManager::totalMoney)
        .Field("totalDiamonds", &GameManager::totalDiamonds)
        .Field("currentEarningAmount", &GameManager::currentEarningAmount)
        .Field("updatedRewardAmount", &GameManager::updatedRewardAmount)
        .Field("additionAmountOnUpgrade", &GameManager::additionAmountOnUpgrade)
        .Field("currentEarningUpgradePrice", &GameManager::currentEarningUpgradePrice)
        .Field("currentSpeedUpgradePrice", &GameManager::currentSpeedUpgradePrice)
        .Field("currentEmployeeCountPrice", &GameManager::currentEmployeeCountPrice)
        .Field("earningIndex", &GameManager::earningIndex)
        .Field("speedIndex", &GameManager::speedIndex)
        .Field("countIndex", &GameManager::countIndex)
        .Field("timeToUpdateEarningFactor", &GameManager::timeToUpdateEarningFactor)
        .Field("timeToUpdateSpeedFactor", &GameManager::timeToUpdateSpeedFactor)
        .Field("timeToUpdateCountFactor", &GameManager::timeToUpdateCountFactor)
        .Field("decreaseFactor", &GameManager::decreaseFactor)
        .Field("minimumFactor", &GameManager::minimumFactor)
        .Field("employeeSpeed", &GameManager::_employeeSpeed)
        .Field("employeeSpeedUpgradeValue", &GameManager::employeeSpeedUpgradeValue)
        .Field("employeeMaxSpeed", &GameManager::employeeMaxSpeed)
        .Field("currentSpeed", &GameManager::currentSpeed)
        .Field("speedFactor", &GameManager::speedFactor)
        .Field("boostFactor", &GameManager::boostFactor)
        .Field("isBoostEnable", &GameManager::isBoostEnable)
        .Field("tempBooster", &GameManager::tempBooster)
        .Field("isTap", &GameManager::isTap)
        .Field("permanentEarningFactor", &GameManager::permanentEarningFactor)
        .Field("isEarningBoostEnable", &GameManager::isEarningBoostEnable)
        .Field("goldenEarningFactor", &GameManager::goldenEarningFactor)
        .Field("isGoldenEffectEnable", &GameManager::isGoldenEffectEnable)
        .Field("totalEmployeesUnlocked", &GameManager::_totalEmployeesUnlocked)
        .Field("isSpeedMax", &GameManager::isSpeedMax)
        .Field("isEmployeeCountMax", &GameManager::isEmployeeCountMax)
        .Field("currentLevel", &GameManager::currentLevel)
        .Field("currentWorldIndex", &GameManager::currentWorldIndex)
        .Field("maxWorlds", &GameManager::maxWorlds)
        .Field("isLoadingDone", &GameManager::isLoadingDone)
        .Field("eventSystem", &GameManager::eventSystem)
        .Field("gemTargetPosition", &GameManager::gemTargetPosition)
        .Field("_oneTimeEarning", &GameManager::_oneTimeEarning)
        .Field("_multiplyFactor", &GameManager::_multiplyFactor)
        .Property<long long>("pendingDiamonds", [](const GameManager& g) { return g.pendingDiamonds(); })
        .Operation("UpdateMoney", static_cast<void (GameManager::*)()>(&GameManager::UpdateMoney))
        .Operation("UpdateMoney", static_cast<void (GameManager::*)(Money)>(&GameManager::UpdateMoney))
        .Operation("UpdateEmployeeEarning", &GameManager::UpdateEmployeeEarning)
        .Operation("UpdateEmployeeSpeed", &GameManager::UpdateEmployeeSpeed)
        .Operation("UpdateEmployeeCount", &GameManager::UpdateEmployeeCount)
        .Operation("UpdateDiamonds", &GameManager::UpdateDiamonds)
        .Operation("DetectDiamonds", &GameManager::DetectDiamonds)
        .Operation("GetUpgradesAverage", &GameManager::GetUpgradesAverage)
        .Operation("ActivateSpeedBooster", &GameManager::ActivateSpeedBooster)
        .Property<float>("speedBoosterSecondsLeft", [](const GameManager& g) { return g.SpeedBoosterSecondsLeft(); })
        .Operation("SetBooster", &GameManager::SetBooster)
        .Operation("UpdateBooster", &GameManager::UpdateBooster)
        .Operation("HideBooster", &GameManager::HideBooster)
        .Operation("IsPointerOverUi", &GameManager::IsPointerOverUi)
        .Operation("SaveData", &GameManager::SaveData);
}

}  // namespace strata
