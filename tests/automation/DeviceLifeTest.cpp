/*
 * Drives the simulated app as an outside tool would, sending JSON commands and reading the game's
 * state back through the same channel. Launch starts a run and plays its first frame, run and
 * run_until advance it by whole frames, and quit ends it. The store and the wall clock outlive a
 * run, so the tests quit and launch again to see what carried over. The last tests swap the
 * in-memory store for a SQLite database in a temporary folder, which also outlives the simulated
 * process.
 */
#include "SimFixture.h"

#include "platform/native/SqliteStore.h"

#include <filesystem>
#include <string>

#include <unistd.h>

using namespace strata;
using namespace strata::test;
using Json = nlohmann::json;

namespace {

class DeviceLifeTest : public SimTest {
protected:
    // By default the values as the game sees them now; with persisted set, those already saved.
    // The two differ between a write and the next save.
    Json Prefs(bool persisted = false) { return Ok({{"cmd", "prefs"}, {"persisted", persisted}})["keys"]; }
    Json Run(double seconds) { return Ok({{"cmd", "run"}, {"seconds", seconds}}); }
    // Sends the fields as a clock command. With an empty object nothing is changed and the reply
    // simply tells the time.
    Json Clock(const Json& fields) {
        Json command = fields;
        command["cmd"] = "clock";
        return Ok(command);
    }
};

TEST_F(DeviceLifeTest, LaunchRunsTheFirstFrameOfTheFirstScene) {
    Json launched = Launch();
    EXPECT_EQ(launched["scene"], "Launch");
    // Launch has already played one frame, at time zero. Frame counts in the other tests start
    // from this 1, not from 0.
    EXPECT_EQ(Get("Time.frameCount"), 1);
    EXPECT_EQ(Get("Probe.frames"), 1);
    EXPECT_EQ(Get("Time.realtimeSinceStartup"), 0);
    Json scene = Ok({{"cmd", "scene"}});
    EXPECT_EQ(scene["active"], "Launch");
    EXPECT_EQ(scene["loaded"], Json::array({"Launch"}));
}

TEST_F(DeviceLifeTest, RunCountsFramesAtTheLaunchFrameRate) {
    struct Case {
        Json options;
        double seconds;
        int frames;
    };
    // Frames are seconds times rate, rounded up: 0.05 s at 30 is 1.5, so 2 frames; 2.5 s at 10 is
    // exactly 25.
    const Case cases[] = {
        {Json::object(), 1.0, 30},
        {Json::object(), 0.05, 2},  // part of a frame still takes a whole one
        {{{"frame_rate", 60}}, 1.0, 60},
        {{{"frame_rate", 10}}, 2.5, 25},
    };
    for (const auto& c : cases) {
        Launch(c.options);
        Json ran = Run(c.seconds);
        EXPECT_EQ(ran["frames"], c.frames) << c.options.dump();
        // Time follows the frames played, not the seconds asked for: 0.05 s at 30 frames a second
        // ends at 2 / 30, about 0.067.
        EXPECT_NEAR(ran["realtime"].get<double>(), c.frames / c.options.value("frame_rate", 30.0), 1e-5);
        EXPECT_NEAR(ran["time"].get<double>(), ran["realtime"].get<double>(), 1e-5);
        Ok({{"cmd", "quit"}});
    }
    // Game time follows the time scale; real time does not.
    Launch();
    // At half scale the 2 real seconds run below are worth 1 second of game time.
    Ok({{"cmd", "set"}, {"path", "Time.timeScale"}, {"value", 0.5}});
    Json ran = Run(2.0);
    EXPECT_NEAR(ran["time"].get<double>(), 1.0, 1e-5);
    EXPECT_NEAR(ran["realtime"].get<double>(), 2.0, 1e-5);
}

TEST_F(DeviceLifeTest, TheMemoryStoreOutlivesQuitAndLaunch) {
    Launch();
    // The counter is written when Saver starts, but nothing has saved it yet.
    EXPECT_EQ(Prefs()["launches"]["value"], 1);
    EXPECT_FALSE(Prefs(true).contains("launches"));
    // Quitting saves both the counter written at the start and the key written on the way out.
    Ok({{"cmd", "quit"}});
    Json saved = Prefs(true);
    EXPECT_EQ(saved["launches"], (Json{{"type", "int"}, {"value", 1}}));
    EXPECT_EQ(saved["quit_seen"]["value"], 1);

    Launch();
    // The second run has counted to 2 in memory, while the save still holds the 1 from the first
    // quit.
    EXPECT_EQ(Prefs()["launches"]["value"], 2);
    EXPECT_EQ(Prefs(true)["launches"]["value"], 1);
}

TEST_F(DeviceLifeTest, AnOutsideEditIsDurableAndSeenByTheNextLaunch) {
    // No run has been launched yet: the edit goes to the store directly and is saved at once. The
    // next launch then counts on from it, 10 to 11.
    Ok({{"cmd", "prefs_set"}, {"key", "launches"}, {"type", "int"}, {"value", 10}});
    Ok({{"cmd", "prefs_set"}, {"key", "ratio"}, {"type", "float"}, {"value", 0.1}});
    Ok({{"cmd", "prefs_set"}, {"key", "name"}, {"type", "string"}, {"value", "Ada"}});
    Json saved = Prefs(true);
    // A float must come back as 0.1 and not as its nearest float widened to a double, about
    // 0.1000000015.
    EXPECT_EQ(saved["ratio"], (Json{{"type", "float"}, {"value", 0.1}}));
    EXPECT_EQ(saved["name"], (Json{{"type", "string"}, {"value", "Ada"}}));
    Launch();
    EXPECT_EQ(Prefs()["launches"]["value"], 11);

    Ok({{"cmd", "prefs_delete"}, {"key", "name"}});
    EXPECT_FALSE(Prefs(true).contains("name"));
    EXPECT_TRUE(Prefs(true).contains("ratio"));
    Ok({{"cmd", "prefs_delete"}, {"all", true}});
    EXPECT_EQ(Prefs(true), Json::object());
}

TEST_F(DeviceLifeTest, TheWallClockMovesWithFramesAndWithClock) {
    Launch({{"frame_rate", 20}});  // 0.05 s a frame: a whole number of ticks
    EXPECT_EQ(Get("Probe.now"), "2026-01-01T00:00:00.0000000+00:00");
    Run(1.0);
    EXPECT_EQ(Get("Probe.now"), "2026-01-01T00:00:01.0000000+00:00");

    EXPECT_EQ(Clock({{"advance", 3600}})["now"], "2026-01-01T01:00:01.0000000+00:00");
    // The launch frame plus 20 for the one second run; the clock jump added none.
    EXPECT_EQ(Get("Probe.frames"), 21);  // no frame ran
    Run(0.05);
    EXPECT_EQ(Get("Probe.now"), "2026-01-01T01:00:01.0500000+00:00");

    // Set back, as a player may do; the game reads the earlier moment on the next frame.
    EXPECT_EQ(Clock({{"set", "2025-12-31T23:00:00+00:00"}})["now"], "2025-12-31T23:00:00.0000000+00:00");
    Run(0.05);
    EXPECT_EQ(Get("Probe.now"), "2025-12-31T23:00:00.0500000+00:00");
    // Setting the clock takes over the offset as well, so later readings are in +02:00. One frame
    // of 0.05 s turns .5 into .55.
    Clock({{"set", "2027-06-01T12:00:00.5+02:00"}});
    Run(0.05);
    EXPECT_EQ(Get("Probe.now"), "2027-06-01T12:00:00.5500000+02:00");

    // A text that is not in the form "O" leaves the clock alone.
    EXPECT_EQ(Send(R"({"cmd": "clock", "set": "2027-06-01 12:00"})")["ok"], false);
    EXPECT_EQ(Clock(Json::object())["now"], "2027-06-01T12:00:00.5500000+02:00");
}

// A thirtieth of a second is 333,333 1/3 ticks of 100 ns. Cutting off the third in each of the
// 108,000 frames would lose 36,000 ticks, or 3.6 ms, and the exact comparison would fail.
TEST_F(DeviceLifeTest, RealTimeAtThirtyFramesASecondDoesNotDriftOnTheClock) {
    Launch();
    Run(3600.0);
    EXPECT_EQ(Get("Probe.now"), "2026-01-01T01:00:00.0000000+00:00");
}

TEST_F(DeviceLifeTest, TheClockOutlivesARunAndTakesTheLaunchOffset) {
    Launch();
    Run(2.0);
    Ok({{"cmd", "quit"}});
    // The clock can be moved between runs too. 2 s played plus 60 s is 00:01:02 in UTC, which the
    // new offset of 90 minutes shows as 01:31:02.
    Clock({{"advance", 60}});
    Launch({{"utc_offset_minutes", 90}});
    EXPECT_EQ(Get("Probe.now"), "2026-01-01T01:31:02.0000000+01:30");
}

TEST_F(DeviceLifeTest, RunUntilStopsOnceTheValueEqualsOrTheTimeIsUp) {
    Launch();
    Json met = Ok({{"cmd", "run_until"}, {"path", "Probe.frames"}, {"equals", 10}, {"timeout", 5}});
    EXPECT_EQ(met["met"], true);
    // The launch frame already counts as 1, so 9 more reach 10, and 9 / 30 is 0.3 s.
    EXPECT_EQ(met["frames"], 9);
    EXPECT_NEAR(met["realtime"].get<double>(), 0.3, 1e-5);

    // The value is compared before a frame is played, so a condition that already holds costs no
    // time.
    Json already = Ok({{"cmd", "run_until"}, {"path", "Probe.frames"}, {"equals", 10}, {"timeout", 5}});
    EXPECT_EQ(already["met"], true);
    EXPECT_EQ(already["frames"], 0);

    Json timedOut = Ok({{"cmd", "run_until"}, {"path", "Probe.frames"}, {"equals", -1}, {"timeout", 0.5}});
    EXPECT_EQ(timedOut["met"], false);
    EXPECT_EQ(timedOut["frames"], 15);
    // Counted from launch, not from this command: 0.3 s before it plus its own 0.5 s.
    EXPECT_NEAR(timedOut["realtime"].get<double>(), 0.8, 1e-5);

    // A value that is not there yet is waited for, not refused.
    Json missing = Ok({{"cmd", "run_until"}, {"path", "Probe[9].count"}, {"equals", 0}, {"timeout", 0.1}});
    EXPECT_EQ(missing["met"], false);
    // Equality is JSON equality after encoding: floats compare as their shortest text.
    Ok({{"cmd", "set"}, {"path", "Probe.speed"}, {"value", 0.3}});
    EXPECT_EQ(Ok({{"cmd", "run_until"}, {"path", "Probe.speed"}, {"equals", 0.3}, {"timeout", 0.1}})["met"], true);
}

TEST_F(DeviceLifeTest, AppEventsReachEveryLiveComponent) {
    Launch();
    Ok({{"cmd", "app"}, {"event", "pause"}});
    EXPECT_EQ(Get("Probe.paused"), true);
    Ok({{"cmd", "app"}, {"event", "resume"}});
    EXPECT_EQ(Get("Probe.paused"), false);
    Ok({{"cmd", "app"}, {"event", "focus_lost"}});
    // Index 3 is /Launch/Other and index 2 the inactive Layer.1, in the order that find lists
    // them.
    EXPECT_EQ(Get("Probe[3].focused"), false);
    Ok({{"cmd", "app"}, {"event", "focus_gained"}});
    EXPECT_EQ(Get("Probe[3].focused"), true);
    Ok({{"cmd", "app"}, {"event", "low_memory"}});
    EXPECT_EQ(Get("Probe.lowMemory"), 1);
    // An inactive object is not told, as on a device.
    EXPECT_EQ(Get("Probe[2].lowMemory"), 0);
}

TEST_F(DeviceLifeTest, FindTreeAndCall) {
    Launch();
    Json found = Ok({{"cmd", "find"}, {"type", "Probe"}});
    // Inactive objects are found too, each parent comes before its children, and a dot in a name
    // is kept as it is.
    EXPECT_EQ(found["paths"],
              Json::array({"/Launch/World", "/Launch/World/Child", "/Launch/World/Layer.1", "/Launch/Other"}));
    Json tree = Ok({{"cmd", "tree"}, {"root", "/Launch/World"}})["tree"];
    EXPECT_EQ(tree["name"], "World");
    EXPECT_EQ(tree["active"], true);
    EXPECT_EQ(tree["components"], Json::array({"Probe"}));
    ASSERT_EQ(tree["children"].size(), 2u);
    EXPECT_EQ(tree["children"][1]["name"], "Layer.1");
    EXPECT_EQ(tree["children"][1]["active"], false);
    // Without a root the reply is a list with the scene at its top level; with one it is that
    // single object.
    Json whole = Ok({{"cmd", "tree"}})["tree"];
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0]["name"], "Launch");
    EXPECT_EQ(whole[0]["children"].size(), 2u);

    EXPECT_EQ(Ok({{"cmd", "call"}, {"path", "Probe.Add"}, {"args", {20, 22}}})["value"], 42);
    // An operation that returns nothing leaves "value" out of the reply altogether; its effect
    // shows in the count.
    EXPECT_FALSE(Ok({{"cmd", "call"}, {"path", "Probe.Bump"}}).contains("value"));
    EXPECT_EQ(Get("Probe.count"), 1);
}

TEST_F(DeviceLifeTest, RemoteOptionScriptsTheRemoteConfiguration) {
    Launch({{"remote", {{"status", "success"}, {"values", {{"vip_bonus", "3"}}}}}});
    RemoteConfigService* remote = App().host().remoteConfig();
    ASSERT_NE(remote, nullptr);
    // Starts as a status the test does not expect, so Completed proves that the callback ran, and
    // ran before FetchAsync returned.
    FetchTaskStatus result = FetchTaskStatus::Faulted;
    remote->FetchAsync(TimeSpan(), [&](FetchTaskStatus s) { result = s; });
    EXPECT_EQ(result, FetchTaskStatus::Completed);
    // Fetched values are put to use by this step, so it comes before the read.
    EXPECT_TRUE(remote->Activate());
    EXPECT_EQ(remote->GetValue("vip_bonus"), "3");
    Ok({{"cmd", "quit"}});

    // By default: the first launch without network.
    Launch();
    // Asked for again after the new launch: the pointer from before belongs to the run that was
    // quit.
    remote = App().host().remoteConfig();
    remote->FetchAsync(TimeSpan(), [](FetchTaskStatus) {});
    EXPECT_EQ(remote->Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(remote->Info().failureReason, FetchFailureReason::Error);
}

TEST_F(DeviceLifeTest, AMissingFirstSceneIsLoggedAndTheAppStillRuns) {
    // Has to happen before Launch, which is when the scene file is looked for.
    content.files.erase("scenes/Launch.json");
    Launch();
    Json lines = Ok({{"cmd", "log"}})["lines"];
    bool logged = false;
    for (const auto& line : lines)
        logged =
            logged || (line["text"] == "Scene 'Launch' could not be loaded: no such scene file (scenes/Launch.json)" &&
                       line["level"] == "error");
    EXPECT_TRUE(logged) << lines.dump();
    // Frames and game time go on with no scene loaded.
    EXPECT_NEAR(Run(1.0)["time"].get<double>(), 1.0, 1e-5);
}

class DataDirTest : public DeviceLifeTest {
protected:
    DataDirTest() {
        dir = std::filesystem::path(::testing::TempDir()) /
              ("strata-sim-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        // Clears what an earlier run with the same name and process id may have left, so the
        // launch counter starts from nothing.
        std::filesystem::remove_all(dir);
        // Each call opens a new store on the same folder. The path is captured as a copy, so the
        // function does not depend on the fixture's member.
        openStore = [d = dir.string()] {
            SqliteStoreOptions options;
            options.dataDir = d;
            return std::unique_ptr<KeyValueStore>(std::make_unique<SqliteStore>(options));
        };
    }
    ~DataDirTest() override {
        // Ends the app before its folder is deleted, so the database is not removed under a store
        // in use.
        EndProcess();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(DataDirTest, TheDatabaseIsReopenedAtLaunchAndOutlivesTheProcess) {
    Launch();
    Ok({{"cmd", "quit"}});
    Launch();
    EXPECT_EQ(Prefs()["launches"]["value"], 2);
    EndProcess();  // the end of input quits and saves

    Launch();  // a new process on the same folder
    EXPECT_EQ(Prefs()["launches"]["value"], 3);
    // The third launch has counted but not saved; the 2 on disk was written when the process
    // before it ended.
    EXPECT_EQ(Prefs(true)["launches"]["value"], 2);
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite"));
}

}  // namespace
