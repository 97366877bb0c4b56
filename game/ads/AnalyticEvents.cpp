/*
 * Turns game moments into analytics events and passes them to up to three services: app events,
 * analytics and the engine's own. Awake starts the services and hooks the start-up and screen
 * callbacks; the catalogue methods then choose names and parameters and go through Standard,
 * WithParams or Plain to the three senders. Each sender drops the event when its service is absent
 * or not ready, and catches its failures. Once the analytics service reports itself available, the
 * remote configuration exchange is started too, as soon as its component can be found. OnceOnly
 * keeps one-time events from repeating across runs.
 */
#include "game/ads/AnalyticEvents.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/log/MainThreadQueue.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"
#include "game/ads/RunEnvironment.h"
#include "game/economy/LoadingScene.h"
#include "game/economy/Preferences.h"
#include "game/economy/RemoteAbTesting.h"
#include "game/ui/UiAnalytics.h"
#include "services/ServiceHub.h"

namespace strata {

namespace {

// The usual parameter set: one entry under the key "placement". An empty placement still yields
// the entry, with an empty value.
AnalyticsParams Placement(const std::string& placement) { return {{"placement", placement}}; }

// A service that fails is written to the log; the other services and the game go on.
template <class F>
void Safely(const char* service, const std::string& name, F&& send) {
    // Catches everything, including exceptions not derived from std::exception, so a sender never
    // throws into game code. The name serves only the log line.
    try {
        send();
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("Analytics: ") + service + " could not take \"" + name + "\": " + e.what());
    } catch (...) {
        Debug::LogWarning(std::string("Analytics: ") + service + " could not take \"" + name + "\"");
    }
}

}  // namespace

// An atomic read, because the flag may be raised on the service's thread while the game thread
// asks.
bool AnalyticEvents::isAnalyticsInitialized() const { return _readiness->initialized.load(); }

void AnalyticEvents::Awake() {
    // A duplicate leaves before the readiness check and the hooks below. Otherwise the start-up
    // hook would be chained twice and the start events sent twice.
    if (_instance && _instance != this) {
        Destroy(gameObject);
        return;
    }
    _instance = this;
    DontDestroyOnLoad(gameObject);
    // Lets the queued answer find this component. OnDestroy sets it back to null, which is how
    // late answers are recognised.
    _readiness->owner = this;

    // Comes early so that the date exists before the ad manager measures hours since the first
    // launch.
    RecordLaunchDate();

    if (AnalyticsService* analytics = ServiceHub::Current().analytics) {
        // The answer may come on the service's own thread. There it only raises the flag; the
        // rest is handed to the frame loop, where this component may be asked whether it still exists.
        std::weak_ptr<Readiness> weak = _readiness;
        // The callback holds a weak pointer, so a service that answers late or never does not keep
        // the shared state alive. If the state is gone, lock returns null and the answer is
        // dropped.
        Safely("the analytics service", "readiness check", [&] {
            analytics->CheckReadiness([weak](AnalyticsStatus status) {
                std::shared_ptr<Readiness> readiness = weak.lock();
                if (!readiness) return;
                // Raised at once on the calling thread, so events can go to the analytics service
                // before the frame loop has handled the answer.
                if (status == AnalyticsStatus::Available) readiness->initialized.store(true);
                // This closure holds the state by shared pointer, so reading owner stays valid
                // even if the component has been destroyed by then; owner is null in that case and
                // the call is skipped.
                MainThreadQueue::Post([readiness, status] {
                    if (readiness->owner) readiness->owner->CalledAfterSomeTime(status);
                });
            });
        });
    } else {
        Debug::LogWarning(
            "Analytics: no analytics service in this run; the remote configuration keeps the local values");
    }
    // Independent of the analytics service: either one may be missing or fail without affecting
    // the other.
    if (AnalyticsService* appEvents = ServiceHub::Current().appEvents)
        Safely("the app-event service", "start", [&] { appEvents->Start(); });

    // The start events follow the start-up component letting the gameplay scene in; whoever
    // listened before still hears it first.
    _previousStartupHook = LoadingScene::onStartupDone;
    // The earlier hook is copied into the closure and runs first. The closure goes through the
    // static _instance rather than this, so it does nothing of its own once the component is gone.
    LoadingScene::onStartupDone = [previous = _previousStartupHook] {
        if (previous) previous();
        if (_instance) _instance->AppStartEvents();
    };
    // The screen's upgrade and level events; a hook someone else set keeps its place.
    if (!UiAnalytics::upgradePressed && !UiAnalytics::levelAchieved) {
        UiAnalytics::upgradePressed = [](const std::string& placement) {
            if (_instance) _instance->Log_Upgrade_pressedEvent(placement);
        };
        UiAnalytics::levelAchieved = [](int level) {
            if (_instance) _instance->LogLevel_achievedEvent(level);
        };
        // Remembers who set the hooks, so that OnDestroy clears them only if they came from here.
        _ownsScreenHooks = true;
    }
}

// Takes back what Awake set up. The guard matters because a duplicate is destroyed as well, and
// without it the duplicate would strip the survivor's hooks.
void AnalyticEvents::OnDestroy() {
    if (_instance != this) return;
    _instance = nullptr;
    // An answer still waiting in the main-thread queue now finds no owner and does nothing.
    _readiness->owner = nullptr;
    LoadingScene::onStartupDone = _previousStartupHook;
    if (_ownsScreenHooks) {
        UiAnalytics::upgradePressed = nullptr;
        UiAnalytics::levelAchieved = nullptr;
        _ownsScreenHooks = false;
    }
}

// Writes the date only while none is stored, so it keeps naming the first launch. The ad manager
// reads it back with DateTime::ParseGeneral, so the format written here must stay one that it can
// parse. A failure is logged and start-up goes on.
void AnalyticEvents::RecordLaunchDate() {
    try {
        Preferences& prefs = Preferences::Instance();
        if (prefs.launch_date.empty()) prefs.Set_launch_date(Engine::Current().Now().ToGeneralString());
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception occur at MemoryManager line 48") + e.what());
    }
}

// Runs on the frame loop with the service's answer. Anything but Available ends here: the due flag
// stays down, so the remote configuration exchange is not started from this class.
void AnalyticEvents::CalledAfterSomeTime(AnalyticsStatus status) {
    if (status != AnalyticsStatus::Available) {
        Debug::LogError(std::string("Analytics: the analytics service is not available (") +
                        AnalyticsStatusName(status) + "); it stays off for this run");
        return;
    }
    // The service callback has already raised this for the same answer; storing true again changes
    // nothing.
    _readiness->initialized.store(true);
    Debug::Log("Analytics: the analytics service is initialised");
    // Raised before the first attempt, so if the component is not there yet, Update repeats the
    // attempt on each frame.
    _remoteConfigDue = true;
    StartRemoteConfigWhenPresent();
}

void AnalyticEvents::Update() {
    // Outside the waiting period this costs one flag test per frame.
    if (_remoteConfigDue) StartRemoteConfigWhenPresent();
}

// The remote configuration component lives in the start-up scene, which may come in after the
// answer (behind the consent dialog, for one); the exchange starts once it is there.
void AnalyticEvents::StartRemoteConfigWhenPresent() {
    // The registered instance is preferred; the object search is for a component that exists but
    // has not set Instance. When neither is found the due flag stays up and the wait continues.
    RemoteAbTesting* remote = RemoteAbTesting::Instance;
    bool registered = remote != nullptr;
    if (!remote) remote = Engine::Current().FindObjectOfType<RemoteAbTesting>(true);
    if (!remote) return;
    // Lowered before the exchange begins, so Update does not start it a second time on the next
    // frame, even if the call below fails.
    _remoteConfigDue = false;
    // Debug logging is switched on before the exchange, so its events are covered too.
    if (remote->isDebugBuild)
        if (AnalyticsService* analytics = ServiceHub::Current().analytics)
            Safely("the analytics service", "log level", [&] { analytics->SetDebugLogging(true); });
    if (registered) Debug::Log("Analytics: starting the remote configuration");
    remote->InitializeRemoteConfig();
}

// ---- Sending ----

void AnalyticEvents::TrackEvent(const std::string& eventName, const std::optional<AnalyticsParams>& eventParam) {
    // No parameter set at all means nothing is sent, while an empty set is still sent. WithParams
    // always passes a set, so its events get through.
    if (eventParam) ToAppEvents(eventName, *eventParam);
}

// Events that come before the service is initialised are dropped, not queued. The readiness
// question sits inside Safely because it can fail as well.
void AnalyticEvents::ToAppEvents(const std::string& name, const AnalyticsParams& params) {
    AnalyticsService* appEvents = ServiceHub::Current().appEvents;
    if (!appEvents) return;
    Safely("the app-event service", name, [&] {
        if (appEvents->IsInitialized()) appEvents->LogEvent(name, params);
    });
}

// Until the readiness answer has arrived, events for this service are dropped rather than kept for
// later.
void AnalyticEvents::ToAnalytics(const std::string& name, const AnalyticsParams& params) {
    AnalyticsService* analytics = ServiceHub::Current().analytics;
    if (!analytics || !isAnalyticsInitialized()) return;
    Safely("the analytics service", name, [&] { analytics->LogEvent(name, params); });
}

// Editor runs stay out of the engine's figures; LogAd_rewarded_shownEvent goes round this test on
// purpose.
void AnalyticEvents::ToEngine(const std::string& name, const AnalyticsParams& params) {
    if (RunEnvironment::isEditor) return;
    AnalyticsService* engine = ServiceHub::Current().engineAnalytics;
    if (!engine) return;
    Safely("the engine's analytics", name, [&] { engine->LogEvent(name, params); });
}

// For events whose single parameter is the placement; the names may differ from service to
// service.
void AnalyticEvents::Standard(const Names& names, const std::string& placement) {
    WithParams(names, Placement(placement));
}

// Sends one event to all three services, each under its own name. The senders are independent, so
// one that drops or fails the event does not stop the next.
void AnalyticEvents::WithParams(const Names& names, const AnalyticsParams& params) {
    TrackEvent(names.appEvents, params);
    ToAnalytics(names.analytics, params);
    // The engine still gets the event when engineGetsParams is false, but with an empty parameter
    // set.
    ToEngine(names.engine, names.engineGetsParams ? params : AnalyticsParams{});
}

// For events without parameters, sent under one name everywhere. It calls ToAppEvents directly
// with an empty set.
void AnalyticEvents::Plain(const std::string& name) {
    ToAppEvents(name, {});
    ToAnalytics(name, {});
    ToEngine(name, {});
}

// Sends when the stored key reads 0, then stores 1, so later calls and later runs return at the
// first line. The key records that send ran, not that a service took the event. If send throws,
// the key stays unset and the next call tries again.
void AnalyticEvents::OnceOnly(const std::string& key, const std::function<void()>& send) {
    if (Prefs::GetInt(key, 0) != 0) return;
    send();
    Prefs::SetInt(key, 1);
    // Kept at once: a crash before the next save must not send it again.
    Prefs::Save();
}

// ---- The catalogue ----

void AnalyticEvents::AppStartEvents() {
    // By the time play is let in, the start-up scene has long been there: a remote component
    // that has not come by now is not coming, and the wait ends.
    if (_remoteConfigDue) {
        StartRemoteConfigWhenPresent();
        // Read again because a successful attempt lowers the flag; if it is still up, the
        // component was not found and lowering it here ends the polling in Update.
        if (_remoteConfigDue) {
            _remoteConfigDue = false;
            Debug::LogWarning("Analytics: no remote configuration component; the local tuning values stay in force");
        }
    }
    // The launch event goes out on each call, the install event once per stored key.
    // AdsManager::ShowBanner also leads here, so this method can run more than once in a run.
    LogApp_LaunchEvent();
    OnceOnly(kInstallKey, [this] { LogApp_InstallEvent(); });
}

void AnalyticEvents::LogApp_LaunchEvent() { Plain("app_launch"); }
void AnalyticEvents::LogApp_InstallEvent() { Plain("app_install"); }
// This and the next three milestones are chosen by AdsManager::CountRewardedVideo; nothing here
// checks the count.
void AnalyticEvents::LogRewarded_20thEvent() { Plain("20th_rewarded"); }
void AnalyticEvents::LogRewarded_30thEvent() { Plain("30th_rewarded"); }
void AnalyticEvents::LogRewarded_10th_first_48hEvent() { Plain("10th_rv_first_48h"); }
void AnalyticEvents::LogRewarded_15th_first_72hEvent() { Plain("15th_rv_first_72h"); }

// Sent by the ad manager when an interstitial closes. The placement is always "level_up", whatever
// led to the ad.
void AnalyticEvents::LogAd_interstitial_shownEvent() { Standard(Same("ad_interstitial_shown", true), "level_up"); }

// Spelled out instead of using Standard, because the engine part differs: an editor run sends a
// separate name straight to the service, since ToEngine would drop it.
void AnalyticEvents::LogAd_rewarded_shownEvent(const std::string& placement) {
    AnalyticsParams params = Placement(placement);
    TrackEvent("ad_rewarded_shown", params);
    ToAnalytics("ad_rewarded_shown", params);
    if (RunEnvironment::isEditor) {
        // The one event the engine's analytics hears from a development run.
        if (AnalyticsService* engine = ServiceHub::Current().engineAnalytics)
            Safely("the engine's analytics", "ad_rewarded_shown_Editor",
                   [&] { engine->LogEvent("ad_rewarded_shown_Editor", params); });
    } else {
        ToEngine("ad_rewarded_shown", params);
    }
}

// The closing false keeps the placement from the engine's analytics, which then gets the bare
// event; the other two services still receive it.
void AnalyticEvents::Log_levelUpRewarded_getEvent(const std::string& placement) {
    Standard({"level_up_rewarded_getEvent ", "level_up_rewarded_getEvent ", "level_up_rewarded_getEvent", false},
             placement);
}

void AnalyticEvents::Log_vip_rewardEvent(const std::string& placement) {
    Standard({"Log_vip_reward_get", "Log_vip_rewardEvent", "Log_vip_rewardEvent", false}, placement);
}

// Sends two events: its own with the placement, and the shared timed-bonus event with an empty
// one. The speed and super bonuses do the same, so the shared event totals all three.
void AnalyticEvents::Log_goldenBonus_getEvent(const std::string& placement) {
    Standard(Same("bonus_golden_getEvent", false), placement);
    Log_timed_bonus_getEvent("");
}

void AnalyticEvents::Log_speedBonus_getEvent(const std::string& placement) {
    Standard(Same("bonus_speed_getEvent", false), placement);
    Log_timed_bonus_getEvent("");
}

void AnalyticEvents::Log_superBonus_getEvent(const std::string& placement) {
    Standard(Same("bonus_super_getEvent", false), placement);
    Log_timed_bonus_getEvent("");
}

// May also be called directly with a placement of its own; the three bonus methods pass an empty
// one.
void AnalyticEvents::Log_timed_bonus_getEvent(const std::string& placement) {
    Standard(Same("tog_timed_bonus_getEvent", false), placement);
}

// The parameter key is "bonus" rather than "placement", so this goes through WithParams instead of
// Standard.
void AnalyticEvents::LogBonus_displayedEvent(std::string bonusName) {
    WithParams(Same("bonus_displayed", true), {{"bonus", bonusName}});
}

void AnalyticEvents::Log_permanent_revenue_getEvent(const std::string& placement) {
    Standard(
        {"log_permanent_revenue_getEvent ", "log_permanent_revenue_getEvent ", "log_permanent_revenue_getEvent", true},
        placement);
}

// Reached through the UiAnalytics::upgradePressed hook when Awake installed it.
void AnalyticEvents::Log_Upgrade_pressedEvent(const std::string& placement) {
    Standard({"upgrade_pressed ", "upgrade_pressed ", "upgrade_pressed", true}, placement);
}

void AnalyticEvents::LogLevel_achievedEvent(int level) {
    Debug::Log("level_achieved " + std::to_string(level));
    // The cast gives the parameter an explicit 64-bit integer value, so the level is sent as a
    // number, not as text.
    AnalyticsParams params{{"level", static_cast<std::int64_t>(level)}};
    TrackEvent("level_achieved", params);
    ToAnalytics("level_achieved", params);
    // Levels 10 and 15 add a second event with the level in its name. Level 10 sends
    // "level_achieved" with 10 and also "level_10_achieved"; level 12 sends the first alone. The
    // extra one does not go to the engine.
    if (level == 10 || level == 15) {
        std::string extra = "level_" + std::to_string(level) + "_achieved";
        ToAppEvents(extra, {});
        ToAnalytics(extra, {});
    }
    ToEngine("level_achieved", params);
}

void AnalyticEvents::Log_world_completed_getEvent(const std::string& placement) {
    Debug::Log("world_completed    " + placement);
    Standard(Same("world_completed", true), placement);
}

// The placement is fixed to "Opened", as the event has no source to report.
void AnalyticEvents::Log_shopOpen_shownEvent() { Standard(Same("shop_panel", true), "Opened"); }

void AnalyticEvents::Log_instantCash_getEvent(const std::string& placement) {
    Standard(Same("instant_cash_getEvent", true), placement);
}

void AnalyticEvents::Log_shopBoosters_getEvent(const std::string& placement) {
    Standard(Same("shop_booster_getEvent", true), placement);
}

void AnalyticEvents::Log_dailReward_getEvent(const std::string& placement) {
    Standard(Same("log_dailReward_getEvent", true), placement);
}

// Sent once per stored key, whatever the placement: a later call with another placement is silent
// too.
void AnalyticEvents::Log_Tutorial_Started_getEvent(std::string placement) {
    OnceOnly(kTutorialStartedKey, [&] { Standard(Same("log_tutorial_started", false), placement); });
}

// Has no once-only key, unlike the started event, so each call sends it.
void AnalyticEvents::Log_Tutorial_Completed_getEvent(const std::string& placement) {
    Standard(Same("log_tutorial_completed", false), placement);
}

// The key includes the placement, so each one is reported once: a second join of the same
// placement is silent, while a new placement has its own key and is sent.
void AnalyticEvents::Log_world_join_getEvent(std::string placement) {
    bool sent = false;
    OnceOnly(kSceneJoinKeyStem + placement, [&] {
        Standard(Same("log_scene_join_getEvent", true), placement);
        // Set inside the closure, so the log line below appears only when OnceOnly really ran it.
        sent = true;
    });
    if (sent) Debug::Log("log_scene_join_getEvent    " + placement);
}

void AnalyticEvents::Log_intro_getEvent(const std::string& placement) {
    Standard(Same("log_intro_with", false), placement);
    Debug::Log("Log_intro_getEvent " + placement);
}

void AnalyticEvents::Log_prestige_getEvent(const std::string& placement) {
    Standard({"log_prestige_getEvent ", "log_prestige_getEvent ", "log_prestige_getEvent", true}, placement);
}

// Publishes the catalogue by name, so events can be triggered through the registry. The readiness
// property goes through the getter because the flag lives in the shared state, not in a field of
// this class.
void AnalyticEvents::Reflect() {
    Registrar<AnalyticEvents>("AnalyticEvents")
        .Property<bool>("_isAnalyticsInitialized", [](const AnalyticEvents& a) { return a.isAnalyticsInitialized(); })
        .Field("_remoteConfigDue", &AnalyticEvents::_remoteConfigDue)
        .Operation("AppStartEvents", &AnalyticEvents::AppStartEvents)
        .Operation("LogApp_LaunchEvent", &AnalyticEvents::LogApp_LaunchEvent)
        .Operation("LogApp_InstallEvent", &AnalyticEvents::LogApp_InstallEvent)
        .Operation("LogAd_interstitial_shownEvent", &AnalyticEvents::LogAd_interstitial_shownEvent)
        .Operation("LogAd_rewarded_shownEvent", &AnalyticEvents::LogAd_rewarded_shownEvent)
        .Operation("LogRewarded_20thEvent", &AnalyticEvents::LogRewarded_20thEvent)
        .Operation("LogRewarded_30thEvent", &AnalyticEvents::LogRewarded_30thEvent)
        .Operation("LogRewarded_10th_first_48hEvent", &AnalyticEvents::LogRewarded_10th_first_48hEvent)
        .Operation("LogRewarded_15th_first_72hEvent", &AnalyticEvents::LogRewarded_15th_first_72hEvent)
        .Operation("Log_levelUpRewarded_getEvent", &AnalyticEvents::Log_levelUpRewarded_getEvent)
        .Operation("Log_vip_rewardEvent", &AnalyticEvents::Log_vip_rewardEvent)
        .Operation("Log_goldenBonus_getEvent", &AnalyticEvents::Log_goldenBonus_getEvent)
        .Operation("Log_speedBonus_getEvent", &AnalyticEvents::Log_speedBonus_getEvent)
        .Operation("Log_superBonus_getEvent", &AnalyticEvents::Log_superBonus_getEvent)
        .Operation("Log_timed_bonus_getEvent", &AnalyticEvents::Log_timed_bonus_getEvent)
        .Operation("LogBonus_displayedEvent", &AnalyticEvents::LogBonus_displayedEvent)
        .Operation("Log_permanent_revenue_getEvent", &AnalyticEvents::Log_permanent_revenue_getEvent)
        .Operation("Log_Upgrade_pressedEvent", &AnalyticEvents::Log_Upgrade_pressedEvent)
        .Operation("LogLevel_achievedEvent", &AnalyticEvents::LogLevel_achievedEvent)
        .Operation("Log_world_completed_getEvent", &AnalyticEvents::Log_world_completed_getEvent)
        .Operation("Log_shopOpen_shownEvent", &AnalyticEvents::Log_shopOpen_shownEvent)
        .Operation("Log_instantCash_getEvent", &AnalyticEvents::Log_instantCash_getEvent)
        .Operation("Log_shopBoosters_getEvent", &AnalyticEvents::Log_shopBoosters_getEvent)
        .Operation("Log_dailReward_getEvent", &AnalyticEvents::Log_dailReward_getEvent)
        .Operation("Log_Tutorial_Started_getEvent", &AnalyticEvents::Log_Tutorial_Started_getEvent)
        .Operation("Log_Tutorial_Completed_getEvent", &AnalyticEvents::Log_Tutorial_Completed_getEvent)
        .Operation("Log_world_join_getEvent", &AnalyticEvents::Log_world_join_getEvent)
        .Operation("Log_intro_getEvent", &AnalyticEvents::Log_intro_getEvent)
        .Operation("Log_prestige_getEvent", &AnalyticEvents::Log_prestige_getEvent);
}

}  // namespace strata
