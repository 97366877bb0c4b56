#pragma once
// One headless device: the game host on a manual wall clock, driven by the automation protocol.
// strata-sim, the whole-game tests and the driver's own tests all build the device this way.
#include "apps/common/GameHost.h"
#include "engine/core/ContentSource.h"
#include "engine/log/Debug.h"
#include "engine/time/WallClock.h"
#include "automation/AutomationDriver.h"

#include <memory>
#include <string>

namespace strata {

struct HeadlessDeviceOptions {
    const ContentSource* content = nullptr;
    StoreOpener openStore;  // empty: one in-memory store for the process lifetime
    std::string firstScene = "Launch";
    bool verbose = false;  // log lines to standard error as well
    // The service settings (--config); the launch options override what they name.
    ServiceConfig config;
    // The device's language when a launch names none (strata-sim: --language, else
    // STRATA_LANGUAGE); empty: English.
    std::string language;
    // The remote configuration's source and fetcher (the settings' remote_config.source); no
    // source: the tuning the game ships. A launch's `remote` outcome replaces either.
    LocalRemoteConfigOptions remoteConfig;
    // The data directory's analytics and attribution records; empty: in memory only.
    RecordOpener openRecord;
    // The analytics answer crosses threads as on a phone, and still lands in the same frame;
    // a build without threads (the browser) settles it on the main thread in that same step.
    ServiceThreads serviceThreads = ServiceThreads::WorkerSettled;
    // Objects a frame places of a world, as the browser does; 0: in one go (GameHostOptions).
    int placementSlice = 0;
};

class HeadlessDevice {
public:
    explicit HeadlessDevice(HeadlessDeviceOptions options);
    ~HeadlessDevice();
    HeadlessDevice(const HeadlessDevice&) = delete;
    HeadlessDevice& operator=(const HeadlessDevice&) = delete;

    AutomationDriver& driver() { return *_driver; }
    GameHost& host() { return *_host; }
    ManualWallClock& clock() { return _clock; }
    RingSink& log() { return *_log; }

    // The whole-run benchmarks' starting point: a saved game with `miners` hired, launched and
    // past its start-up spawning (one miner a second), on the driver's virtual clock.
    void PrepareMine(int miners);

private:
    ManualWallClock _clock;
    std::shared_ptr<RingSink> _log = std::make_shared<RingSink>();
    std::shared_ptr<LogSink> _stderr;
    std::unique_ptr<GameHost> _host;
    std::unique_ptr<AutomationDriver> _driver;
};

}  // namespace strata
