// The whole-run throughput scenario of bench/game/HourBench.cpp as a plain program, built both
// natively and for node, so the same hour can be timed side by side (bench/hour-ratio): a saved
// game with the miners hired, launched and past its start-up, then one hour of play on the
// virtual clock. Prints one JSON line with the wall seconds the hour took.
//
//   strata-hour [--content DIR] [--miners N] [--idle]
//   node --no-experimental-fetch strata-hour.js [the same options]
//
// --idle times the hour after the first one: the world is done and the miners are at home, so
// what is left is the cost of a mine where nothing happens.
#include "apps/common/HeadlessDevice.h"
#include "platform/portable/DirectoryContentSource.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace strata;

int main(int argc, char** argv) {
    std::string folder = STRATA_SOURCE_DIR "/content";
    int miners = 40;
    bool idle = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) folder = argv[++i];
        else if (arg == "--miners" && i + 1 < argc) miners = std::atoi(argv[++i]);
        else if (arg == "--idle") idle = true;
        else {
            std::fprintf(stderr, "usage: strata-hour [--content DIR] [--miners N] [--idle]\n");
            return 2;
        }
    }
    DirectoryContentSource content(folder);
    HeadlessDeviceOptions options;
    options.content = &content;
    // The browser has no threads: the services' answers run on the main thread inside their
    // frame step, which is where the native build waits for its worker, so the frames match.
    options.serviceThreads = ServiceThreads::Main;
    HeadlessDevice app(std::move(options));
    app.PrepareMine(miners);
    const nlohmann::json hour{{"cmd", "run"}, {"seconds", 3600.0}};
    if (idle) app.driver().Handle(hour);
    const auto started = std::chrono::steady_clock::now();
    const nlohmann::json answer = app.driver().Handle(hour);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    app.driver().Handle({{"cmd", "quit"}});
    if (!answer.value("ok", false)) {
        std::fprintf(stderr, "the hour did not run: %s\n", answer.dump().c_str());
        return 1;
    }
    const nlohmann::ordered_json line{{"miners", miners}, {"idle", idle}, {"hours", 1}, {"seconds", seconds}};
    std::printf("%s\n", line.dump().c_str());
    return 0;
}
