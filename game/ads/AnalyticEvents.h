#pragma once
// The game's single point for play analytics: one operation per event, each sending the
// event's name and parameters to up to three services (app events, analytics, the engine's
// analytics). Names and parameters are part of the dashboards' contract and are sent exactly as
// written here, trailing blanks included. Nothing is queued: a service that is not ready misses
// the event, and a service that fails never stops the others or the game.
//
// The component also starts the app-event service, records the date of the first launch, and
// once the analytics service answers that it is ready (possibly on a worker thread) starts the
// remote configuration. It lives in the first scene and outlives scene changes.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "services/analytics/AnalyticsService.h"

namespace strata {

class AnalyticEvents : public Component {
public:
    inline static AnalyticEvents* _instance = nullptr;
    static AnalyticEvents* Instance() { return _instance; }

    // Once-only keys of the store.
    static constexpr const char* kInstallKey = "app_install";
    static constexpr const char* kTutorialStartedKey = "TutorialStarted";
    static constexpr const char* kSceneJoinKeyStem = "log_scene_join_getEvent";

    // The analytics service has answered that all it needs is there; no event goes to it before.
    bool isAnalyticsInitialized() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The standard event's step 2: the app-event service gets the event with its parameters,
    // when it is initialised and there are parameters.
    void TrackEvent(const std::string& eventName, const std::optional<AnalyticsParams>& eventParam);
    // The analytics service's readiness answer, on the main thread.
    void CalledAfterSomeTime(AnalyticsStatus status);
    // The start events of every launch, and the install event of the first.
    void AppStartEvents();

    void LogApp_LaunchEvent();
    void LogApp_InstallEvent();
    void LogAd_interstitial_shownEvent();
    void LogAd_rewarded_shownEvent(const std::string& placement);
    void LogRewarded_20thEvent();
    void LogRewarded_30thEvent();
    void LogRewarded_10th_first_48hEvent();
    void LogRewarded_15th_first_72hEvent();
    void Log_levelUpRewarded_getEvent(const std::string& placement);
    void Log_vip_rewardEvent(const std::string& placement);
    void Log_goldenBonus_getEvent(const std::string& placement);
    void Log_speedBonus_getEvent(const std::string& placement);
    void Log_superBonus_getEvent(const std::string& placement);
    void Log_timed_bonus_getEvent(const std::string& placement);
    void LogBonus_displayedEvent(std::string bonusName);
    void Log_permanent_revenue_getEvent(const std::string& placement);
    void Log_Upgrade_pressedEvent(const std::string& placement);
    void LogLevel_achievedEvent(int level);
    void Log_world_completed_getEvent(const std::string& placement);
    void Log_shopOpen_shownEvent();
    void Log_instantCash_getEvent(const std::string& placement);
    void Log_shopBoosters_getEvent(const std::string& placement);
    // Kept for events the game does not send yet.
    void Log_dailReward_getEvent(const std::string& placement);
    void Log_Tutorial_Started_getEvent(std::string placement);
    void Log_Tutorial_Completed_getEvent(const std::string& placement);
    void Log_world_join_getEvent(std::string placement);
    void Log_intro_getEvent(const std::string& placement);
    void Log_prestige_getEvent(const std::string& placement);

    static void Reflect();

private:
    // Shared with the readiness answer, which may arrive on another thread after this
    // component has gone; `owner` is written and read on the main thread only.
    struct Readiness {
        std::atomic<bool> initialized{false};
        AnalyticEvents* owner = nullptr;
    };

    // The names an event goes by on each service.
    struct Names {
        std::string appEvents;
        std::string analytics;
        std::string engine;
        bool engineGetsParams;
    };
    static Names Same(const std::string& name, bool engineGetsParams) { return {name, name, name, engineGetsParams}; }

    void Standard(const Names& names, const std::string& placement);
    void WithParams(const Names& names, const AnalyticsParams& params);
    void Plain(const std::string& name);
    void ToAnalytics(const std::string& name, const AnalyticsParams& params);
    void ToEngine(const std::string& name, const AnalyticsParams& params);
    void ToAppEvents(const std::string& name, const AnalyticsParams& params);
    // Runs a once-only event: nothing while the key is set, the key set (and kept) after.
    void OnceOnly(const std::string& key, const std::function<void()>& send);
    void RecordLaunchDate();
    void StartRemoteConfigWhenPresent();

    std::shared_ptr<Readiness> _readiness = std::make_shared<Readiness>();
    bool _remoteConfigDue = false;
    std::function<void()> _previousStartupHook;
    bool _ownsScreenHooks = false;
};

}  // namespace strata
