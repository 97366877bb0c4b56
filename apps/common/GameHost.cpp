#include "apps/common/GameHost.h"

#include "engine/graphics/Material.h"
#include "engine/log/MainThreadQueue.h"
#include "game/GameTypes.h"
#include "game/economy/Preferences.h"
#include "services/ServiceHub.h"

#include <nlohmann/json.hpp>

namespace strata {

GameHost::GameHost(GameHostOptions options) : _options(std::move(options)) {
    if (_options.log) Debug::AddSink(_options.log);
}

GameHost::~GameHost() {
    // Leaving without Quit: the scenes still close with the engine, but the host saves nothing.
    if (_engine) {
        _engine->MakeCurrent();
        _engine.reset();
        ServiceHub::Reset();
    }
    if (_options.store && &Prefs::Store() == _options.store) Prefs::SetStore(nullptr);
    if (_options.log) Debug::RemoveSink(_options.log);
}

void GameHost::SetStore(KeyValueStore* store) {
    _options.store = store;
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
    _engine = std::make_unique<Engine>(engineOptions);
    _engine->MakeCurrent();

    Prefs::SetStore(_options.store);
    // The preferences object is process-wide; a fresh process would load it anew from the store.
    Preferences::ResetInstanceForTests();
    RegisterAllTypes();
    LoadMaterials();

    LocalRemoteConfigOptions remote = _options.remoteConfig;
    if (_options.wallClock) remote.clock = std::shared_ptr<const IWallClock>(std::shared_ptr<void>(), _options.wallClock);
    if (_launch.remote) remote.script = _launch.remote;
    _localRemoteConfig = std::make_unique<LocalRemoteConfig>(std::move(remote));
    // Components find the services of this run through the hub, filled before the first scene.
    ServiceHub::Reset();
    ServiceHub::Current().remoteConfig = remoteConfig();

    _engine->LoadScene(_options.firstScene);
    _engine->Frame(0.0);
}

void GameHost::LoadMaterials() {
    Materials::Clear();
    auto text = _options.content ? _options.content->ReadText("materials.json") : std::nullopt;
    if (!text) return;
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
    _engine->ApplicationQuit();
    _engine->CloseAllScenes();
    if (_options.store) _options.store->Save();
    else Prefs::Save();
    _engine.reset();
    ServiceHub::Reset();
    _localRemoteConfig.reset();
    MainThreadQueue::Clear();
}

void GameHost::Frame(double realDelta) {
    if (!_engine) return;
    _engine->MakeCurrent();
    _engine->Frame(realDelta);
}

void GameHost::Pause() {
    if (!_engine) return;
    _engine->MakeCurrent();
    _engine->ApplicationPause(true);
}

void GameHost::Resume() {
    if (!_engine) return;
    _engine->MakeCurrent();
    _engine->ApplicationPause(false);
}

void GameHost::Focus(bool focused) {
    if (!_engine) return;
    _engine->MakeCurrent();
    _engine->ApplicationFocus(focused);
}

void GameHost::LowMemory() {
    if (!_engine) return;
    _engine->MakeCurrent();
    _engine->LowMemory();
}

RemoteConfigService* GameHost::remoteConfig() {
    if (_options.services.remoteConfig) return _options.services.remoteConfig;
    return _localRemoteConfig.get();
}

}  // namespace strata
