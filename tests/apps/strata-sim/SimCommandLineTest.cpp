// strata-sim as a child process: what its settings file (--config) sets, read as the desktop
// window reads it, and what a launch's own options still override.
#include "tests/platform/native/TempDir.h"
#include "tests/save/SimProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace strata::test;
using Json = nlohmann::json;

namespace {

constexpr int kFailOverHiring = 120;  // the code's own value, for a launch that gets nothing

int ShippedHiring() {
    std::ifstream file(STRATA_SOURCE_DIR "/content/remote-config.json");
    return Json::parse(file).at("upgrade_time_seconds_hiring").get<int>();
}

struct Played {
    Json hiring;
    std::string log;  // every line, one after another
};

// A new device (its own data folder: a tuning fetched before is stored and would stand in),
// launched into play with `launch` options.
Played Play(const TempDir& dir, const std::string& settings, const Json& launch) {
    const std::string data = dir.File("data");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    WriteBytes(dir.File("strata.json"), settings);
    SimProcess sim(data, {"--config", dir.File("strata.json")});
    Played played;
    const Json launched = sim.Ask({{"cmd", "launch"}, {"options", launch}});
    EXPECT_EQ(launched.value("ok", false), true) << launched.dump();
    const Json loaded =
        sim.Ask({{"cmd", "run_until"}, {"path", "GameManager.isLoadingDone"}, {"equals", true}, {"timeout", 30}});
    EXPECT_EQ(loaded.value("met", false), true) << loaded.dump();
    played.hiring = sim.Ask({{"cmd", "get"}, {"path", "Preferences.upgrade_time_seconds_hiring"}})["value"];
    const Json log = sim.Ask(Json{{"cmd", "log"}});
    for (const Json& line : log["lines"]) played.log += line.value("text", "") + "\n";
    EXPECT_EQ(sim.Finish(), 0);
    return played;
}

TEST(SimCommandLineTest, TheSettingsFileNamesTheRemoteSourceAndALaunchsRemoteOutcomeStillWins) {
    TempDir dir;
    const std::string tuning = dir.File("tuning.json");
    WriteBytes(tuning, R"({"upgrade_time_seconds_hiring": 77})");
    const std::string withSource = Json{{"remote_config", {{"source", tuning}}}}.dump();
    const int shipped = ShippedHiring();
    ASSERT_NE(shipped, 77);
    ASSERT_NE(shipped, kFailOverHiring);

    struct Case {
        const char* what;
        std::string settings;
        Json launch;
        int hiring;
        std::string logged;  // text the log must hold
    };
    const Case cases[] = {
        {"no source in the settings: the shipped tuning", R"({"region": "DE"})", Json::object(), shipped,
         "remote config no source"},
        {"the settings' source: its values", withSource, Json::object(), 77, "remote config file " + tuning},
        {"a live outcome preset at launch beats the settings' source",
         withSource,
         {{"remote", {{"status", "success"}, {"values", {{"upgrade_time_seconds_hiring", "50"}}}}}},
         50,
         "Config: Services:"},
        {"no network at launch beats it too: the fail-over values",
         withSource,
         {{"remote", {{"status", "error"}}}},
         kFailOverHiring,
         "Config: Services:"},
        {"a source that cannot be read: the fail-over values, and the log says so",
         Json{{"remote_config", {{"source", dir.File("missing.json")}}}}.dump(), Json::object(), kFailOverHiring,
         "Remote config: could not read file "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played played = Play(dir, c.settings, c.launch);
        EXPECT_EQ(played.hiring, c.hiring);
        EXPECT_NE(played.log.find(c.logged), std::string::npos) << played.log;
    }
}

}  // namespace
