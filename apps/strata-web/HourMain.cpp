// The whole-run throughput scenario of bench/game/HourBench.cpp, built for node: a saved game
// with 40 miners hired, launched and past its start-up, then one hour of play on the virtual
// clock. Prints one JSON line with the wall seconds the hour took, so the same hour can be
// compared between the native build and WebAssembly.
//
//   node --no-experimental-fetch strata-hour.js [content folder]
#include "apps/common/HeadlessApp.h"
#include "platform/portable/DirectoryContentSource.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <string>

using namespace strata;

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : STRATA_SOURCE_DIR "/content";
    constexpr int kMiners = 40;
    constexpr int kHours = 1;
    DirectoryContentSource content(folder);
    HeadlessAppOptions options;
    options.content = &content;
    // The browser has no threads: the services' answers run on the main thread inside their
    // frame step, which is where the native benchmark waits for its worker, so the frames match.
    options.serviceThreads = ServiceThreads::Main;
    HeadlessApp app(std::move(options));
    app.PrepareMine(kMiners);
    const auto started = std::chrono::steady_clock::now();
    const nlohmann::json answer = app.driver().Handle({{"cmd", "run"}, {"seconds", 3600.0 * kHours}});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    app.driver().Handle({{"cmd", "quit"}});
    if (!answer.value("ok", false)) {
        std::fprintf(stderr, "the hour did not run: %s\n", answer.dump().c_str());
        return 1;
    }
    const nlohmann::ordered_json line{{"miners", kMiners}, {"hours", kHours}, {"seconds", seconds}};
    std::printf("%s\n", line.dump().c_str());
    return 0;
}
