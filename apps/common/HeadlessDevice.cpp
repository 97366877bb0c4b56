/*
 * Builds a game host and an automation driver around one manual clock and one log ring, so the
 * driver and the game it commands share the same time. The host comes first because the driver is
 * given its address.
 */
#include "apps/common/HeadlessDevice.h"

namespace strata {

HeadlessDevice::HeadlessDevice(HeadlessDeviceOptions options) {
    if (options.verbose) {
        _stderr = std::make_shared<StderrSink>();
        Debug::AddSink(_stderr);
    }
    GameHostOptions host;
    host.content = options.content;
    host.wallClock = &_clock;
    host.firstScene = options.firstScene;
    host.log = _log;
    host.config = std::move(options.config);
    host.language = std::move(options.language);
    host.remoteConfig = std::move(options.remoteConfig);
    host.openRecord = std::move(options.openRecord);
    host.serviceThreads = options.serviceThreads;
    host.placementSlice = options.placementSlice;
    _host = std::make_unique<GameHost>(std::move(host));

    AutomationDriverOptions driver;
    driver.app = _host.get();
    driver.clock = &_clock;
    driver.log = _log;
    driver.openStore = std::move(options.openStore);
    _driver = std::make_unique<AutomationDriver>(std::move(driver));
}

// The first launch and quit leave a saved game in the store. The count is set between runs because
// a launch drops the old Preferences object and loads it anew. The last run grows with the count:
// 10 miners give 16 seconds.
void HeadlessDevice::PrepareMine(int miners) {
    const auto send = [this](const nlohmann::json& command) { _driver->Handle(command); };
    send({{"cmd", "launch"}});
    send({{"cmd", "run"}, {"seconds", 6}});
    send({{"cmd", "quit"}});
    send({{"cmd", "prefs_set"}, {"key", "TotalEmployeesUnlocked"}, {"type", "int"}, {"value", miners}});
    send({{"cmd", "launch"}});
    send({{"cmd", "run"}, {"seconds", 6 + miners}});
}

HeadlessDevice::~HeadlessDevice() {
    // The driver quits a running app while its store is still open, then closes the store.
    _driver.reset();
    _host.reset();
    // Removed last, so lines logged while the app quits still reach standard error.
    if (_stderr) Debug::RemoveSink(_stderr);
}

}  // namespace strata
