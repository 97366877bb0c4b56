#include "game/ui/UiAnalytics.h"

#include "engine/log/Debug.h"
#include "game/ui/NamedCall.h"

#include <exception>

namespace strata {

namespace {

constexpr const char* kAnalytics = "AnalyticEvents";

template <class Call>
void Guarded(const char* event, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string(event) + " failed: " + e.what());
    } catch (...) {
        Debug::LogWarning(std::string(event) + " failed");
    }
}

}  // namespace

void UiAnalytics::LogUpgradePressed(const std::string& placement) {
    constexpr const char* event = "Log_Upgrade_pressedEvent";
    Guarded(event, [&] {
        if (upgradePressed) upgradePressed(placement);
        else NamedCall::Call(kAnalytics, event, Json::array({placement}));
    });
}

void UiAnalytics::LogLevelAchieved(int level) {
    constexpr const char* event = "LogLevel_achievedEvent";
    Guarded(event, [&] {
        if (levelAchieved) levelAchieved(level);
        else NamedCall::Call(kAnalytics, event, Json::array({level}));
    });
}

}  // namespace strata
