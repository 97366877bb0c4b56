#include "apps/common/GameHost.h"

#include "apps/common/ServiceWorker.h"
#include "engine/graphics/Material.h"
#include "engine/log/MainThreadQueue.h"
#include "game/GameTypes.h"
#include "game/ads/RunEnvironment.h"
#include "game/economy/Preferences.h"
#include "game/economy/SavedGameRules.h"
#include "game/ui/GameLanguage.h"
#include "services/ServiceHub.h"
#include "services/ads/HouseAds.h"
#include "services/analytics/AnalyticsLog.h"
#include "services/analytics/LocalAnalytics.h"
#include "services/analytics/LocalCrashReporter.h"
#include "services/attribution/LocalAttribution.h"
#include "services/device/QualityGovernor.h"
#include "services/remoteconfig/ContentRemoteSource.h"

#include <nlohmann/json.hpp>

namespace strata {

// The local defaults of one launch. They stay after a quit, so the driver can still read what
// the last launch sent, and go when the next launch starts.
struct GameHost::RunServices {
    std::unique_ptr<HouseAds> houseAds;
    // Shared by the local analytics channels, so one report covers their events together.
    std::shared_ptr<AnalyticsLog> analyticsLog;
    std::vector<std::unique_ptr<LocalAnalytics>> localAnalytics;
    std::unique_ptr<LocalCrashReporter> crashReporter;
    std::shared_ptr<LocalAttribution> attribution;
    std::unique_ptr<LocalDevice> localDevice;
    // Does not own: points at localDevice or at the device given in the options.
    DeviceService* device = nullptr;
};

namespace {

ConsentDialogState ConsentStateOf(ConsentReport report) {
    switch (report) {
        case ConsentReport::Applies: return ConsentDialogState::Applies;
        case ConsentReport::Unknown: return ConsentDialogState::Unknown;
        // Leaves the switch for the shared return below, which also answers for a value outside
        // the enum.
        case ConsentReport::DoesNotApply: break;
    }
    return ConsentDialogState::DoesNotApply;
}

}  // namespace

// Only the log sink and the worker exist from here on; the engine and services wait for Launch. In
// Main mode there is no worker, and the code below treats a null one as work done on the main
// thread.
GameHost::GameHost(GameHostOptions options) : _options(std::move(options)) {
    if (_options.log) Debug::AddSink(_options.log);
    if (_options.serviceThreads != ServiceThreads::Main) _worker = std::make_unique<ServiceWorker>();
}

GameHost::~GameHost() {
    // Leaving without Quit: the scenes still close with the engine, but the host saves nothing.
    if (_engine) {
        _engine->MakeCurrent();
        _engine.reset();
        ServiceHub::Reset();
        RunEnvironment::isEditor = false;
    }
    // The worker may still hold a service's answer; it finishes before the services go.
    _worker.reset();
    _run.reset();
    if (_options.store && Prefs::Installed() == _options.store) Prefs::SetStore(nullptr);
    if (_options.log) Debug::RemoveSink(_options.log);
}

void GameHost::SetStore(KeyValueStore* store) {
    _options.store = store;
    // While the app runs, Prefs keeps the store it has; the next Launch installs the new one.
    if (!_engine) Prefs::SetStore(store);
}

void GameHost::Launch(const LaunchOptions& options) {
    if (_engine) {
        Debug::LogWarning("Launch while the app runs: quitting the running app first");
        Quit();
    }
    _launch = options;
    // Work handed over by a service thread of the last run belongs to a process that is gone.
    MainThreadQueue::Clear();

    EngineOptions engineOptions;
    engineOptions.content = _options.content;
    engineOptions.wallClock = _options.wallClock;
    engineOptions.seed = seed();
    engineOptions.placementSlice = _options.placementSlice;
    _engine = std::make_unique<Engine>(engineOptions);
    _engine->MakeCurrent();

    Prefs::SetStore(_options.store);
    // The preferences object is process-wide; a fresh process would load it anew from the store.
    Preferences::ResetInstanceForTests();
    RegisterAllTypes();
    LoadMaterials();

    LocalRemoteConfigOptions remote = _options.remoteConfig;
    if (_options.wallClock)
        remote.clock = std::shared_ptr<const IWallClock>(std::shared_ptr<void>(), _options.wallClock);
    if (_launch.remote) remote.script = _launch.remote;
    // With no source of its own the local service serves the tuning the game ships, fetched and
    // activated like a live configuration; a launch's preset outcome still replaces it.
    if (!remote.script && remote.source.empty() && _options.content &&
        _options.content->ReadText(ContentRemoteSource::kShippedTuning)) {
        remote.source = ContentRemoteSource::kShippedTuning;
        remote.fetcher = std::make_shared<ContentRemoteSource>(_options.content);
    }
    _localRemoteConfig = std::make_unique<LocalRemoteConfig>(std::move(remote));
    // Components find the services of this run through the hub, filled before the first scene.
    ServiceHub::Reset();
    ServiceHub::Current().remoteConfig = remoteConfig();
    StartServices();
    // The texts are in place before the first label is built.
    DeviceService* device = ServiceHub::Current().device;
    GameLanguage::Start(_options.content, device ? device->Language() : std::string());
    RunEnvironment::isEditor = _launch.editor;
    _autosave.Restart();
    _paused = false;
    _unfocused = false;

    SavePoint point;
    _engine->LoadScene(_options.firstScene);
    _engine->Frame(0.0);
}

// Clears first, so materials of the previous launch do not survive when the file is missing or
// broken. A missing file is accepted silently, and bad JSON is logged without stopping the launch.
void GameHost::LoadMaterials() {
    Materials::Clear();
    auto text = _options.content ? _options.content->ReadText("materials.json") : std::nullopt;
    if (!text) return;
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line checks.
    auto definitions = nlohmann::json::parse(*text, nullptr, false);
    if (definitions.is_discarded() || !definitions.is_object()) {
        Debug::LogError("materials.json is not a valid JSON object; every material keeps its plain look");
        return;
    }
    std::string problems = Materials::Define(definitions);
    if (!problems.empty()) Debug::LogWarning("materials.json: " + problems);
}

void GameHost::Quit() {
    if (!_engine) return;
    _engine->MakeCurrent();
    {
        SavePoint point;
        _engine->ApplicationQuit();
        _engine->CloseAllScenes();
        SaveStore();
    }
    _engine.reset();
    ServiceHub::Reset();
    RunEnvironment::isEditor = false;
    if (_worker) _worker->WaitIdle();
    _localRemoteConfig.reset();
    MainThreadQueue::Clear();
}

void GameHost::Frame(double realDelta) {
    if (!_engine) return;
    _engine->MakeCurrent();
    // A held frame (a world placed a slice at a time) only goes on with that: no service, no
    // autosave and no time pass until the frame is over.
    if (_engine->frameHeld()) {
        _engine->Frame(realDelta);
        return;
    }
    // Every Save asked for in this frame, the scene changes' and the autosave's included, is one
    // transaction when the frame ends: durable before the next frame begins.
    SavePoint point;
    // The services report first; what they hand to the main thread runs at the frame's start.
    UpdateServices(realDelta);
    _engine->Frame(realDelta);
    if (_autosave.Tick(realDelta)) {
        _engine->SaveState();
        SaveStore();
    }
}

void GameHost::Pause() {
    if (!_engine) return;
    _engine->MakeCurrent();
    _paused = true;
    _autosave.SetAway(true);
    SavePoint point;
    _engine->ApplicationPause(true);
    // The system may end a paused app without a quit: what the components wrote on their way
    // out (the offline moment, for one) is made durable now, not at the next manager's save.
    SaveStore();
}

void GameHost::SaveStore() { Prefs::Save(); }

void GameHost::Resume() {
    if (!_engine) return;
    _engine->MakeCurrent();
    _paused = false;
    _autosave.SetAway(_unfocused);
    SavePoint point;
    _engine->ApplicationPause(false);
}

void GameHost::Focus(bool focused) {
    if (!_engine) return;
    _engine->MakeCurrent();
    _unfocused = !focused;
    _autosave.SetAway(_paused || _unfocused);
    SavePoint point;
    _engine->ApplicationFocus(focused);
}

void GameHost::LowMemory() {
    if (!_engine) return;
    _engine->MakeCurrent();
    SavePoint point;
    _engine->LowMemory();
}

void GameHost::StartServices() {
    if (_worker) _worker->WaitIdle();
    _run = std::make_unique<RunServices>();
    const ServiceConfig& config = _options.config;
    const Services& given = _options.services;
    ServiceHub& hub = ServiceHub::Current();
    hub.config = &_options.config;

    if (given.ads) {
        hub.ads = given.ads;
    } else {
        HouseAdsOptions ads = config.ads;
        if (_launch.consent) ads.consent = ConsentStateOf(*_launch.consent);
        if (_adFill) ads.fill = *_adFill;
        if (_launch.ads.fill) ads.fill = *_launch.ads.fill;
        if (_launch.ads.loadSeconds) ads.loadSeconds = *_launch.ads.loadSeconds;
        _run->houseAds = std::make_unique<HouseAds>(ads);
        for (const PendingAdFailure& failure : _pendingAdFailures) {
            if (failure.load) _run->houseAds->FailNextLoad(failure.kind, failure.code);
            else _run->houseAds->FailNextShow(failure.kind, failure.code);
        }
        _pendingAdFailures.clear();
        hub.ads = _run->houseAds.get();
    }

    LocalAnalyticsOptions analytics;
    analytics.ready = _launch.analytics.ready.value_or(config.analyticsReady);
    analytics.answerFrames = _launch.analytics.answerFrames.value_or(config.analyticsAnswerFrames);
    // The readiness answer comes on a thread of its own, as on a phone.
    if (_worker)
        analytics.runner = [worker = _worker.get()](std::function<void()> task) { worker->Post(std::move(task)); };
    // One list for the host's whole life: its numbers go on across launches, so a reader holding
    // `next` from before a relaunch misses nothing sent after it.
    if (!_analyticsLog)
        _analyticsLog =
            std::make_shared<AnalyticsLog>(_options.openRecord ? _options.openRecord("analytics.jsonl") : nullptr);
    _run->analyticsLog = _analyticsLog;
    auto analyticsService = [&](AnalyticsService* service, AnalyticsChannel channel) -> AnalyticsService* {
        if (service) return service;
        _run->localAnalytics.push_back(std::make_unique<LocalAnalytics>(channel, _run->analyticsLog, analytics));
        return _run->localAnalytics.back().get();
    };
    hub.appEvents = analyticsService(given.appEvents, AnalyticsChannel::AppEvents);
    hub.analytics = analyticsService(given.analytics, AnalyticsChannel::Analytics);
    hub.engineAnalytics = analyticsService(given.engineAnalytics, AnalyticsChannel::Engine);

    if (given.crashReporter) {
        hub.crashReporter = given.crashReporter;
    } else {
        _run->crashReporter = std::make_unique<LocalCrashReporter>();
        hub.crashReporter = _run->crashReporter.get();
    }

    if (given.attribution) {
        hub.attribution = given.attribution;
    } else {
        _run->attribution =
            LocalAttribution::Create(_options.openRecord ? _options.openRecord("attribution.jsonl") : nullptr);
        hub.attribution = _run->attribution.get();
    }

    if (given.device) {
        _run->device = given.device;
    } else {
        LocalDeviceOptions device;
        device.region = region();
        device.language = _launch.language.value_or(_options.language);
        device.reducedMotion = _launch.reducedMotion;
        _run->localDevice = _options.makeDevice ? _options.makeDevice(device) : std::make_unique<LocalDevice>(device);
        _run->device = _run->localDevice.get();
    }
    hub.device = _run->device;
}

// Analytics may post to the worker in its update, so the settling comes after it; in WorkerSettled
// mode the answer is then ready before the engine's frame begins.
void GameHost::UpdateServices(double realDelta) {
    if (!_run) return;
    if (_run->houseAds) _run->houseAds->Update(realDelta);
    for (auto& analytics : _run->localAnalytics) analytics->Update();
    SettleServiceWork();
    if (QualityGovernor* quality = ServiceHub::Current().Governor()) quality->Tick(realDelta);
}

void GameHost::SettleServiceWork() {
    if (_worker && _options.serviceThreads == ServiceThreads::WorkerSettled) _worker->WaitIdle();
}

// Null before the first launch and where the options supply the ads. After a quit it still gives
// the last launch's ads, so callers that act on them also check IsRunning().
HouseAds* GameHost::houseAds() const { return _run ? _run->houseAds.get() : nullptr; }

LocalDevice* GameHost::localDevice() const { return _run ? _run->localDevice.get() : nullptr; }

nlohmann::json GameHost::AnalyticsReport(std::int64_t since) {
    if (_run && _run->analyticsLog) return _run->analyticsLog->Report(since);
    // Has the same keys as a real report, so the reader needs no special case before the first
    // launch.
    return {{"events", nlohmann::json::array()}, {"next", 0}};
}

nlohmann::json GameHost::AttributionReport(std::int64_t since) {
    if (_run && _run->attribution) return _run->attribution->Report(since);
    return {{"calls", nlohmann::json::array()}, {"next", 0}};
}

nlohmann::json GameHost::VibrationReport(std::int64_t since) {
    if (LocalDevice* device = localDevice()) return device->VibrationReport(since);
    return {{"requests", nlohmann::json::array()}, {"next", 0}};
}

nlohmann::json GameHost::AudioReport() {
    if (_run && _run->device) return LocalDevice::AudioReportOf(*_run->device);
    return {{"volume", 1.0}, {"paused", false}, {"music", 1.0}, {"effects", 1.0}};
}

nlohmann::json GameHost::AdStatusReport() {
    if (HouseAds* ads = houseAds()) return ads->StatusReport();
    return {{"rewarded", "none"}, {"interstitial", "none"}, {"shown", {{"rewarded", 0}, {"interstitial", 0}}}};
}

bool GameHost::FinishAd(bool reward) {
    HouseAds* ads = houseAds();
    return IsRunning() && ads && ads->Finish(reward);
}

// Applies at once to the running local ads; otherwise it is queued for StartServices.
void GameHost::FailNextAd(AdKind kind, bool load, int code) {
    HouseAds* ads = houseAds();
    if (!IsRunning() || !ads) {
        _pendingAdFailures.push_back(PendingAdFailure{kind, load, code});
        return;
    }
    if (load) ads->FailNextLoad(kind, code);
    else ads->FailNextShow(kind, code);
}

void GameHost::SetAdFill(bool fill) {
    // Remembered even when applied at once, so later launches start with it too.
    _adFill = fill;
    if (HouseAds* ads = houseAds(); ads && IsRunning()) ads->SetFill(fill);
}

RemoteConfigService* GameHost::remoteConfig() {
    if (_options.services.remoteConfig) return _options.services.remoteConfig;
    // Null before the first launch and after Quit, when the options name no service.
    return _localRemoteConfig.get();
}

const SaveRules* GameHost::saveRules() const { return &SavedGameRules::Rules(); }

}  // namespace strata
