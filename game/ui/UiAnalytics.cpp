/*
 * A log call does nothing while its function is unset; otherwise Guarded runs it and turns a throw
 * into a warning, so the caller carries on.
 */
#include "game/ui/UiAnalytics.h"

#include "engine/log/Debug.h"

#include <exception>

namespace strata {

namespace {

template <class Call>
void Guarded(const char* event, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string(event) + " failed: " + e.what());
    } catch (...) {
        // Something thrown that is not a std::exception has no message to add.
        Debug::LogWarning(std::string(event) + " failed");
    }
}

}  // namespace

void UiAnalytics::LogUpgradePressed(const std::string& placement) {
    if (upgradePressed) Guarded("Log_Upgrade_pressedEvent", [&] { upgradePressed(placement); });
}

void UiAnalytics::LogLevelAchieved(int level) {
    if (levelAchieved) Guarded("LogLevel_achievedEvent", [&] { levelAchieved(level); });
}

}  // namespace strata
