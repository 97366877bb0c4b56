// Whole-run throughput: an hour of play on the virtual clock, headless, through the driver.
#include "apps/common/HeadlessDevice.h"
#include "platform/portable/DirectoryContentSource.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace {

using Json = nlohmann::json;
using strata::DirectoryContentSource;
using strata::HeadlessDevice;
using strata::HeadlessDeviceOptions;

class Device {
public:
    Device()
        : _content(STRATA_SOURCE_DIR "/content"),
          _app(std::make_unique<HeadlessDevice>(HeadlessDeviceOptions{&_content, {}, "Launch", false})) {}
    ~Device() { _app->driver().EndOfInput(); }
    // Commands and answers pass through JSON text, as HandleLine works on lines; a command without
    // an answer gives a null Json.
    Json Send(const Json& command) {
        auto answer = _app->driver().HandleLine(command.dump());
        return answer ? Json::parse(*answer) : Json();
    }
    void PrepareMine(int miners) { _app->PrepareMine(miners); }

private:
    // Declared before _app, which is given a pointer to it: members are destroyed in reverse
    // order, so the content outlives the app.
    DirectoryContentSource _content;
    std::unique_ptr<HeadlessDevice> _app;
};

void BM_HourOfPlay(benchmark::State& state) {
    const int miners = static_cast<int>(state.range(0));
    const double seconds = 3600.0;
    for (auto _ : state) {
        // Building the device and its mine stays off the clock, and each iteration gets a fresh
        // one, so no hour starts from the state an earlier one left.
        state.PauseTiming();
        Device device;
        device.PrepareMine(miners);
        state.ResumeTiming();
        Json answer = device.Send({{"cmd", "run"}, {"seconds", seconds}});
        benchmark::DoNotOptimize(answer);
        state.PauseTiming();
        device.Send({{"cmd", "quit"}});
        state.ResumeTiming();
    }
    // Simulated seconds per wall second: above 3600 means an hour in under a second.
    state.counters["x_realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
    // Worked out from 30 frames a second, not counted: 3600 * 30 = 108000.
    state.counters["frames"] = seconds * 30.0;
}

// Each miner count plays a single hour. Real time makes x_realtime a rate per wall second; by
// default it would be divided by the main thread's CPU time.
BENCHMARK(BM_HourOfPlay)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
