// The whole-run throughput scenario of bench/game/HourBench.cpp, built for node: a saved game
// with 40 miners hired, launched and past its start-up, then one hour of play on the virtual
// clock. Prints one JSON line with the wall seconds the hour took, so the same hour can be
// compared between the native build and WebAssembly.
//
//   node --no-experimental-fetch strata-hour.js [content folder]
#include "apps/common/GameHost.h"
#include "platform/headless/SimDriver.h"
#include "platform/native/DirectoryContentSource.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using Json = nlohmann::json;
using namespace strata;

// One headless device as the benchmark builds it. The browser has no threads, so the services'
// answers run on the main thread inside their frame step (the benchmark's worker is waited for
// in that same step, so the frames see the same thing).
class Device {
public:
    explicit Device(const std::string& content) : _content(content) {
        GameHostOptions host;
        host.content = &_content;
        host.wallClock = &_clock;
        host.firstScene = "Launch";
        host.log = _log;
        host.serviceThreads = ServiceThreads::Main;
        _host = std::make_unique<GameHost>(std::move(host));
        SimDriverOptions driver;
        driver.app = _host.get();
        driver.clock = &_clock;
        driver.log = _log;
        _driver = std::make_unique<SimDriver>(std::move(driver));
    }
    ~Device() {
        _driver->EndOfInput();
        _driver.reset();
        _host.reset();
    }
    Json Send(const Json& command) { return _driver->Handle(command); }

    void PrepareMine(int miners) {
        Send({{"cmd", "launch"}});
        Send({{"cmd", "run"}, {"seconds", 6}});
        Send({{"cmd", "quit"}});
        Send({{"cmd", "prefs_set"}, {"key", "TotalEmployeesUnlocked"}, {"type", "int"}, {"value", miners}});
        Send({{"cmd", "launch"}});
        Send({{"cmd", "run"}, {"seconds", 6 + miners}});
    }

private:
    DirectoryContentSource _content;
    ManualWallClock _clock;
    std::shared_ptr<RingSink> _log = std::make_shared<RingSink>();
    std::unique_ptr<GameHost> _host;
    std::unique_ptr<SimDriver> _driver;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string content = argc > 1 ? argv[1] : STRATA_SOURCE_DIR "/content";
    constexpr int kMiners = 40;
    constexpr int kHours = 1;
    Device device(content);
    device.PrepareMine(kMiners);
    const auto started = std::chrono::steady_clock::now();
    const Json answer = device.Send({{"cmd", "run"}, {"seconds", 3600.0 * kHours}});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    device.Send({{"cmd", "quit"}});
    if (!answer.value("ok", false)) {
        std::fprintf(stderr, "the hour did not run: %s\n", answer.dump().c_str());
        return 1;
    }
    const nlohmann::ordered_json line{{"miners", kMiners}, {"hours", kHours}, {"seconds", seconds}};
    std::printf("%s\n", line.dump().c_str());
    return 0;
}
