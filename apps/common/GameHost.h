#pragma once
// The portable host shared by the desktop, the simulator and the web build: it owns the engine
// of one run, wires the platform's pieces (content, store, wall clock, log) and the services
// into it, and turns the platform's events into the engine's application events.
#include "apps/common/PreferenceSettings.h"
#include "automation/DrivenApp.h"
#include "automation/ServiceProbe.h"
#include "engine/core/ContentSource.h"
#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveScheduler.h"
#include "engine/time/WallClock.h"
#include "services/ServiceConfig.h"
#include "services/analytics/JsonLineWriter.h"
#include "services/device/LocalDevice.h"
#include "services/remoteconfig/LocalRemoteConfig.h"
#include "services/remoteconfig/RemoteConfigService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace strata {

class AdService;
class AnalyticsLog;
class AnalyticsService;
class AttributionService;
class CrashReporter;
class DeviceService;
class HouseAds;
class ServiceWorker;

// The outside services the game talks to. A null member means the host's local default, made
// anew for every launch. The host puts the ones in use into the ServiceHub for the length of a run.
struct Services {
    RemoteConfigService* remoteConfig = nullptr;
    AdService* ads = nullptr;
    AnalyticsService* appEvents = nullptr;
    AnalyticsService* analytics = nullptr;
    AnalyticsService* engineAnalytics = nullptr;
    CrashReporter* crashReporter = nullptr;
    AttributionService* attribution = nullptr;
    DeviceService* device = nullptr;
};

// Opens one JSON-lines record of the data directory by file name ("analytics.jsonl").
using RecordOpener = std::function<std::shared_ptr<JsonLineWriter>(const std::string& fileName)>;
// Makes the device of a launch from its options (the desktop's opens pages and plays haptics).
using DeviceMaker = std::function<std::unique_ptr<LocalDevice>(const LocalDeviceOptions&)>;

// Where the services' own work runs: on the main thread inside their frame step, on a worker
// thread as on a phone, or on a worker thread that the host waits for after each frame's service
// step, so a headless run stays the same from one run to the next.
enum class ServiceThreads { Main, Worker, WorkerSettled };

struct GameHostOptions {
    const ContentSource* content = nullptr;
    KeyValueStore* store = nullptr;         // null: the in-memory stand-in of Prefs
    const IWallClock* wallClock = nullptr;  // null: the engine's fixed clock
    std::uint64_t seed = 1;
    std::string region = "US";
    // The device's language when a launch names none; empty: what the device reports.
    std::string language;
    std::string firstScene = "Launch";
    // Installed as a log sink for the host's lifetime, so the driver and tests can read the log.
    std::shared_ptr<RingSink> log;
    Services services;
    // The local remote configuration's source, fetcher and task runner; its clock is the wall clock.
    LocalRemoteConfigOptions remoteConfig;
    // The service settings (--config): region, house ads, analytics, account keys and links. A
    // launch's options override what they name.
    ServiceConfig config;
    // The data directory's records; empty: analytics and attribution are kept in memory only.
    RecordOpener openRecord;
    // Empty: the local device, which records what it is asked.
    DeviceMaker makeDevice;
    ServiceThreads serviceThreads = ServiceThreads::Main;
    // Objects a frame places of a world (EngineOptions::placementSlice); 0: in one go.
    int placementSlice = 0;
};

class GameHost final : public DrivenApp, public ServiceProbe {
public:
    explicit GameHost(GameHostOptions options);
    ~GameHost() override;
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    void SetStore(KeyValueStore* store) override;
    void Launch(const LaunchOptions& options = {}) override;
    void Quit() override;
    bool IsRunning() const override { return _engine != nullptr; }
    void Frame(double realDelta) override;

    void Pause() override;
    void Resume() override;
    void Focus(bool focused) override;
    void LowMemory() override;

    Engine* engine() override { return _engine.get(); }
    ServiceProbe* serviceProbe() override { return this; }
    GameSettings* settings() override { return &_settings; }
    const SaveRules* saveRules() const override;

    // ServiceProbe: the records of the running launch, or of the last one after a quit.
    nlohmann::json AnalyticsReport(std::int64_t since) override;
    nlohmann::json AttributionReport(std::int64_t since) override;
    nlohmann::json VibrationReport(std::int64_t since) override;
    nlohmann::json AudioReport() override;
    nlohmann::json AdStatusReport() override;
    bool FinishAd(bool reward) override;
    void FailNextAd(AdKind kind, bool load, int code) override;
    void SetAdFill(bool fill) override;

    // What the running launch was told, and the values in force for it.
    const LaunchOptions& launchOptions() const { return _launch; }
    std::uint64_t seed() const { return _launch.seed.value_or(_options.seed); }
    const std::string& region() const {
        return _launch.region                    ? *_launch.region
               : !_options.config.region.empty() ? _options.config.region
                                                 : _options.region;
    }
    // The service in use: the one given in the options, else the local default of this launch.
    RemoteConfigService* remoteConfig();
    KeyValueStore* store() const { return _options.store; }
    const std::shared_ptr<RingSink>& log() const { return _options.log; }
    const ServiceConfig& config() const { return _options.config; }
    // The local defaults of the running (or last) launch; null where the options gave a service.
    HouseAds* houseAds() const;
    LocalDevice* localDevice() const;

private:
    struct RunServices;
    struct PendingAdFailure {
        AdKind kind;
        bool load;
        int code;
    };

    void LoadMaterials();
    // Writes the store's pending changes to storage.
    void SaveStore();
    void StartServices();
    void UpdateServices(double realDelta);
    void SettleServiceWork();

    GameHostOptions _options;
    PreferenceSettings _settings;
    LaunchOptions _launch;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<LocalRemoteConfig> _localRemoteConfig;
    // What the local analytics were sent, over every launch of this host (declared before the
    // run's services, so it outlives them and the worker).
    std::shared_ptr<AnalyticsLog> _analyticsLog;
    std::unique_ptr<RunServices> _run;
    // Declared after the run's services, so it is joined before they go.
    std::unique_ptr<ServiceWorker> _worker;
    // The driver's ad network: what `ads` set between launches, for the next one.
    std::optional<bool> _adFill;
    std::vector<PendingAdFailure> _pendingAdFailures;
    // The autosave of the running launch; it holds off while the app is paused or out of focus.
    SaveScheduler _autosave;
    bool _paused = false;
    bool _unfocused = false;
};

}  // namespace strata
