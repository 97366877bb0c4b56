/*
 * Runs the exchange between the preferences and the remote configuration service.
 * InitializeRemoteConfig hands over the current values as defaults and starts a fetch, whose
 * result is posted to the main thread and handled by FetchComplete. That method activates fetched
 * values or takes the fail-over path; both end in GetAllTimeData, which parses the service's texts
 * and writes them through the preference setters. The _alive token ties a pending result to the
 * component's lifetime.
 */
#include "game/economy/RemoteAbTesting.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/log/MainThreadQueue.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/Culture.h"
#include "game/economy/Preferences.h"
#include "services/ServiceHub.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace strata {

RemoteConfigService& RemoteAbTesting::Service() {
    // The hub is filled before the first scene loads, so a worker thread reads a settled pointer.
    if (RemoteConfigService* service = ServiceHub::Current().remoteConfig) return *service;
    static LocalRemoteConfig standIn;
    return standIn;
}

void RemoteAbTesting::Awake() {
    // The first component to wake keeps the role. A later one returns before DontDestroyOnLoad and
    // never replaces Instance.
    if (Instance && Instance != this) {
        Destroy(gameObject);
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject);
}

void RemoteAbTesting::OnDestroy() {
    // A removed duplicate also gets here and must not clear the pointer to the component still in
    // charge.
    if (Instance == this) Instance = nullptr;
    _alive.reset();
}

void RemoteAbTesting::InitializeRemoteConfig() {
    Debug::Log("RemoteConfig: handing the local tuning values over as defaults");
    AddDefaultValues();
    Debug::Log("RemoteConfig configured and ready!");
    FetchDataAsync();
}

void RemoteAbTesting::AddDefaultValues() {
    const Preferences& prefs = Preferences::Instance();
    RemoteDefaults defaults;
    for (const PreferenceInfo& info : Preferences::RemoteSettings()) {
        // Get always finds these keys, because RemoteSettings is a slice of the same table it
        // searches.
        nlohmann::json value = *prefs.Get(info.key);
        // Everything that is not a float is read as an integer, so a Remote row must be Int or
        // Float; a text would make get throw.
        if (info.kind == PrefType::Float) defaults[std::string(info.key)] = value.get<double>();
        else defaults[std::string(info.key)] = value.get<std::int64_t>();
    }
    Service().SetDefaults(defaults);
    Debug::Log("DefaultDataSet");
}

void RemoteAbTesting::FetchDataAsync() {
    Debug::Log("Fetching data...");
    // A weak reference, because a shared one held by the callback would keep the token alive after
    // OnDestroy.
    std::weak_ptr<bool> alive = _alive;
    // The service may finish on its own thread; the preferences are only touched on the main one.
    Service().FetchAsync(TimeSpan(), [this, alive](FetchTaskStatus task) {
        // The token is tested inside the posted call, not before posting, since the component may
        // be destroyed while the call waits in the queue.
        MainThreadQueue::Post([this, alive, task] {
            if (!alive.expired()) FetchComplete(task);
        });
    });
}

// Two separate checks: first how the task ended, then what the service reports about its last
// fetch. A cancelled or faulted task goes on to the second check unless its fail-over step fails,
// so fail-over values can be applied twice in one completion.
void RemoteAbTesting::FetchComplete(FetchTaskStatus task) {
    switch (task) {
        case FetchTaskStatus::Cancelled:
            Debug::Log("Fetch canceled.");
            if (!ApplyFailOverValues()) return;
            break;
        case FetchTaskStatus::Faulted:
            Debug::Log("Fetch encountered an error.");
            if (!ApplyFailOverValues()) return;
            break;
        case FetchTaskStatus::Completed: Debug::Log("Fetch completed successfully!"); break;
    }

    RemoteConfigService& service = Service();
    RemoteFetchInfo info = service.Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            // Activation comes before SetAbTestData, which reads the values through GetValue.
            service.Activate();
            if (!SetAbTestData()) return;
            Debug::Log("Remote data loaded and ready (last fetch time " + service.Info().fetchTime.ToGeneralString() +
                       ").");
            break;
        case LastFetchStatus::Failure:
            switch (info.failureReason) {
                case FetchFailureReason::Throttled:
                    if (!ApplyFailOverValues()) return;
                    Debug::Log("Fetch throttled until " + info.throttledEndTime.ToGeneralString());
                    break;
                case FetchFailureReason::Error:
                    if (!ApplyFailOverValues()) return;
                    Debug::Log("Fetch failed for unknown reason");
                    break;
                // These reasons apply nothing and log nothing.
                case FetchFailureReason::Other:
                case FetchFailureReason::None: break;
            }
            break;
        case LastFetchStatus::Pending: Debug::Log("Latest Fetch call still pending."); break;
    }
}

bool RemoteAbTesting::SetAbTestData() {
    Debug::Log("Showing RemoteData");
    if (!GetAllTimeData()) return false;
    if (Preferences::Instance().isOneTimeDataSet == 0) {
        GetDataOneTime();
        Debug::Log("GetDataOneTime");
    }
    return true;
}

// Takes its values from the service's GetValue just as SetAbTestData does; there is no separate
// fail-over list here.
bool RemoteAbTesting::ApplyFailOverValues() {
    if (!GetAllTimeData()) return false;
    if (Preferences::Instance().isOneTimeDataSet == 0) {
        GetDataOneTime();
        Debug::Log("GetDataOneTime_FailOverValues  ");
    }
    Debug::Log("RemoteConfig: fail-over values applied");
    return true;
}

// Applies values in table order and stops at the first that fails, without undoing earlier ones.
// If the third of ten does not parse, the first two stay applied and the other eight keep their
// old values.
bool RemoteAbTesting::GetAllTimeData() {
    Preferences& prefs = Preferences::Instance();
    RemoteConfigService& service = Service();
    for (const PreferenceInfo& info : Preferences::RemoteSettings()) {
        std::string key(info.key);
        std::string text = service.GetValue(key);
        // Stays false when the text does not parse and also when the setter refuses the key or
        // kind.
        bool applied = false;
        if (info.kind == PrefType::Float) {
            if (auto value = Culture::ParseFloat(text)) applied = prefs.SetFloat(key, *value);
        } else {
            if (auto value = Culture::ParseInt(text)) applied = prefs.SetInt(key, *value);
        }
        if (!applied) {
            Debug::LogWarning("RemoteConfig: value \"" + text.substr(0, 40) + "\" of " + key +
                              " is not a number; remote values from here on are not applied");
            return false;
        }
    }
    Debug::Log("GetAllTimeData");
    return true;
}

void RemoteAbTesting::GetDataOneTime() { Debug::Log("I_am_new_user GetDataOneTime"); }

void RemoteAbTesting::Reflect() {
    Registrar<RemoteAbTesting>("RemoteAbTesting")
        .Field("isDebugBuild", &RemoteAbTesting::isDebugBuild)
        .Operation("InitializeRemoteConfig", &RemoteAbTesting::InitializeRemoteConfig)
        .Operation("AddDefaultValues", &RemoteAbTesting::AddDefaultValues)
        .Operation("FetchDataAsync", &RemoteAbTesting::FetchDataAsync)
        .Operation("FetchComplete", &RemoteAbTesting::FetchComplete)
        .Operation("SetAbTestData", &RemoteAbTesting::SetAbTestData)
        .Operation("ApplyFailOverValues", &RemoteAbTesting::ApplyFailOverValues)
        .Operation("GetAllTimeData", &RemoteAbTesting::GetAllTimeData)
        .Operation("GetDataOneTime", &RemoteAbTesting::GetDataOneTime);
}

}  // namespace strata
