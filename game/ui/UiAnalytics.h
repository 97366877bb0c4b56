#pragma once
// Where the screen's analytics events leave the HUD: the analytics component attaches its
// operations here while it lives; with nothing attached the events go nowhere. A failing call
// is written to the log and the purchase or level-up goes on.
#include <functional>
#include <string>

namespace strata {

class UiAnalytics {
public:
    // Log_Upgrade_pressedEvent(placement), e.g. "hire_upgrade_6".
    inline static std::function<void(const std::string& placement)> upgradePressed;
    // LogLevel_achievedEvent(level), at every fifth level.
    inline static std::function<void(int level)> levelAchieved;

    static void LogUpgradePressed(const std::string& placement);
    static void LogLevelAchieved(int level);
};

}  // namespace strata
