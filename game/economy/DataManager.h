#pragma once
// The saved game: class-level accessors of every key the economy and the mine keep between
// launches. Each accessor reads or writes the store at the moment it is called; nothing is
// cached here and nothing calls Save, so the owners decide when a save is durable.
//
// Saved keys (kind, default when absent):
//   TotalMoney                        Money text   the amount under DefaultMoney__
//   DefaultMoney__                    Money text   none (a zero amount, written on every wake)
//   TotalDiamonds                     int          0
//   IsFirstTimeStart                  int          0
//   CurrentWorldIndex                 int          0
//   EmployeeCurrentEarningAmount      Money text   no amount
//   EmployeeEarningUpgradeAmount      Money text   no amount
//   EmployeeSpeedUpgradeAmount        Money text   no amount
//   EmployeeCountUpgradeAmount        Money text   no amount
//   TotalEmployeesUnlocked            int          0
//   EmployeeCurrentSpeed              float        0.0
//   IsBoostEnable                     int          0
//   IsEarningBoostEnable              int          0
//   Booster_permanent_state           int          0
//   ShowOfflineEarningAfterVideoAdd   int          0
//   MultiplyFactor<type>              int          1      (SpeedIndex, CountIndex, EarningIndex)
//   TimeToUpgrade<type>               float        11.4   (timeToUpdateCountFactor, ...EarningFactor, ...SpeedFactor)
//   LastWorkingIndex<layer>           int          0
//   IsLayerUnlocked<layer>            int          0
//
// A money text that is not a valid amount is damage from outside: it is logged as a warning and
// reads as no amount, except TotalMoney, which then reads as the zero amount so the player's
// balance stays usable.
#include "engine/core/Component.h"
#include "game/economy/Money.h"

#include <optional>
#include <string>

namespace strata {

class DataManager : public Component {
public:
    void Awake() override;

    static std::optional<Money> TotalMoney();
    static void TotalMoney(const std::optional<Money>& value);
    static int TotalDiamonds();
    static void TotalDiamonds(int value);
    static int IsFirstTimeStart();
    static void IsFirstTimeStart(int value);
    static int CurrentWorldIndex();
    static void CurrentWorldIndex(int value);
    static std::optional<Money> EmployeeCurrentEarningAmount();
    static void EmployeeCurrentEarningAmount(const std::optional<Money>& value);
    static std::optional<Money> EmployeeEarningUpgradeAmount();
    static void EmployeeEarningUpgradeAmount(const std::optional<Money>& value);
    static std::optional<Money> EmployeeSpeedUpgradeAmount();
    static void EmployeeSpeedUpgradeAmount(const std::optional<Money>& value);
    static std::optional<Money> EmployeeCountUpgradeAmount();
    static void EmployeeCountUpgradeAmount(const std::optional<Money>& value);
    static int TotalEmployeesUnlocked();
    static void TotalEmployeesUnlocked(int value);
    static float EmployeeCurrentSpeed();
    static void EmployeeCurrentSpeed(float value);
    static int IsBoostEnable();
    static void IsBoostEnable(int value);
    static int IsEarningBoostEnable();
    static void IsEarningBoostEnable(int value);
    static int BoosterPermanentState();
    static void BoosterPermanentState(int value);
    static int ShowOfflineEarningAfterVideoAdd();
    static void ShowOfflineEarningAfterVideoAdd(int value);

    static int MultiplyFactor(const std::string& type);
    static void MultiplyFactor(const std::string& type, int value);
    static float TimeToUpgrade(const std::string& type);
    static void TimeToUpgrade(const std::string& type, float value);
    static int LastWorkingIndex(int index);
    static void LastWorkingIndex(int index, int value);
    static int IsLayerUnlocked(int index);
    static void IsLayerUnlocked(int index, int value);

    // Key families: stem and name or decimal index joined with no separator.
    static std::string MultiplyFactorKey(const std::string& type) { return "MultiplyFactor" + type; }
    static std::string TimeToUpgradeKey(const std::string& type) { return "TimeToUpgrade" + type; }
    static std::string LastWorkingIndexKey(int index) { return "LastWorkingIndex" + std::to_string(index); }
    static std::string IsLayerUnlockedKey(int index) { return "IsLayerUnlocked" + std::to_string(index); }

    static void Reflect();

private:
    static std::optional<Money> DefaultMoney();
    static void DefaultMoney(const std::optional<Money>& value);
};

}  // namespace strata
