#pragma once
// The portable host shared by the desktop, the simulator and the web build: it owns the engine
// of one run, wires the platform's pieces (content, store, wall clock, log) and the services
// into it, and turns the platform's events into the engine's application events.
#include "engine/core/ContentSource.h"
#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/WallClock.h"
#include "platform/headless/AppHost.h"
#include "services/remoteconfig/LocalRemoteConfig.h"
#include "services/remoteconfig/RemoteConfigService.h"

#include <cstdint>
#include <memory>
#include <string>

namespace strata {

// The outside services the game talks to. A null member means the host's local default. The
// host puts the ones in use into the ServiceHub for the length of a run. Ads, analytics,
// attribution and the device join here with their services.
struct Services {
    RemoteConfigService* remoteConfig = nullptr;
};

struct GameHostOptions {
    const ContentSource* content = nullptr;
    KeyValueStore* store = nullptr;           // null: the in-memory stand-in of Prefs
    const IWallClock* wallClock = nullptr;    // null: the engine's fixed clock
    std::uint64_t seed = 1;
    std::string region = "US";
    std::string firstScene = "Launch";
    // Installed as a log sink for the host's lifetime, so the driver and tests can read the log.
    std::shared_ptr<RingSink> log;
    Services services;
    // The local remote configuration's source, fetcher and task runner; its clock is the wall clock.
    LocalRemoteConfigOptions remoteConfig;
};

class GameHost final : public AppHost {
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

    // What the running launch was told, and the values in force for it.
    const LaunchOptions& launchOptions() const { return _launch; }
    std::uint64_t seed() const { return _launch.seed.value_or(_options.seed); }
    const std::string& region() const { return _launch.region ? *_launch.region : _options.region; }
    // The service in use: the one given in the options, else the local default of this launch.
    RemoteConfigService* remoteConfig();
    KeyValueStore* store() const { return _options.store; }
    const std::shared_ptr<RingSink>& log() const { return _options.log; }

private:
    void LoadMaterials();

    GameHostOptions _options;
    LaunchOptions _launch;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<LocalRemoteConfig> _localRemoteConfig;
};

}  // namespace strata
