#include "apps/common/HeadlessApp.h"

namespace strata {

HeadlessApp::HeadlessApp(HeadlessAppOptions options) {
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
    host.openRecord = std::move(options.openRecord);
    // The analytics answer crosses threads as on a phone, and still lands in the same frame.
    host.serviceThreads = ServiceThreads::WorkerSettled;
    _host = std::make_unique<GameHost>(std::move(host));

    SimDriverOptions driver;
    driver.app = _host.get();
    driver.clock = &_clock;
    driver.log = _log;
    driver.openStore = std::move(options.openStore);
    _driver = std::make_unique<SimDriver>(std::move(driver));
}

HeadlessApp::~HeadlessApp() {
    // The driver quits a running app while its store is still open, then closes the store.
    _driver.reset();
    _host.reset();
    // Removed last, so lines logged during the teardown still reach standard error.
    if (_stderr) Debug::RemoveSink(_stderr);
}

}  // namespace strata
