// The outside services as a device sees them through the automation protocol: the start and
// level events, the consent dialog of a consent region across restarts, the publisher's consent
// path, the ad pacing and reward count, and the records the data directory keeps.
#include "SimSession.h"

#include "platform/native/JsonLinesFile.h"
#include "platform/native/SqliteStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace strata;
using namespace strata::test;
using Json = nlohmann::json;

namespace {

using Lines = std::vector<std::string>;

// An answer without a string under "active" makes get throw, so a failed command ends the test
// here instead of comparing as an empty name.
std::string ActiveScene(SimSession& s) { return s.Send(R"({"cmd": "scene"})")["active"].get<std::string>(); }

// "service name" of every event from `since` on.
Lines Events(SimSession& s, std::int64_t since = 0) {
    Lines out;
    // The answer has a name of its own because operator[] hands out a reference into it; looping
    // over a temporary's "events" would read freed memory.
    const Json answer = s.Send(Json{{"cmd", "analytics"}, {"since", since}});
    for (const Json& e : answer["events"])
        out.push_back(e["service"].get<std::string>() + " " + e["name"].get<std::string>());
    return out;
}

// Keeps the entries whose event name is exactly `name`, whichever service sent them. For
// "app_events 20th_rewarded" (24 characters) and a name of 13, the last 13 must match and the
// character at index 10 must be the space, so "120th_rewarded" would not pass. The size test comes
// first because the subtractions are unsigned and would wrap around on a shorter entry.
Lines Only(const Lines& events, const std::string& name) {
    Lines out;
    for (const auto& e : events)
        if (e.size() > name.size() && e.compare(e.size() - name.size(), name.size(), name) == 0 &&
            e[e.size() - name.size() - 1] == ' ')
            out.push_back(e);
    return out;
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper: the
// calling test is marked failed but carries on with its next line.
void LaunchIntoPlay(SimSession& s, Json options = Json::object()) {
    ASSERT_EQ(s.Launch(std::move(options))["ok"], true);
    Json met =
        s.Send(Json{{"cmd", "run_until"}, {"path", "GameManager.isLoadingDone"}, {"equals", true}, {"timeout", 15}});
    ASSERT_EQ(met["met"], true) << met.dump();
}

// A folder of its own for a test, removed afterwards.
class TempFolder {
public:
    explicit TempFolder(const std::string& what) {
        _dir = std::filesystem::temp_directory_path() /
               ("strata-services-" + what + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        // The name depends only on `what` and the seed, so a run that ended without the destructor
        // can leave a folder under the same name. Clearing it first keeps old files out of the
        // test; a missing folder is no error.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    ~TempFolder() { std::filesystem::remove_all(_dir); }
    const std::filesystem::path& path() const { return _dir; }

private:
    std::filesystem::path _dir;
};

TEST(ServicesTest, TheFirstLaunchSendsLaunchAndInstallLaterLaunchesOnlyLaunch) {
    SimSession s;
    LaunchIntoPlay(s);
    s.Run(1.0);
    // Two event names times three services make six entries, grouped by event and with the
    // services in the same order each time.
    EXPECT_EQ(Events(s), (Lines{"app_events app_launch", "analytics app_launch", "engine app_launch",
                                "app_events app_install", "analytics app_install", "engine app_install"}));
    // Numbers go on across launches: a reader holding `next` from before a relaunch sees exactly
    // what came after it, the log's lines as well as the events.
    std::int64_t logNext = s.Send(R"({"cmd": "log"})")["next"].get<std::int64_t>();
    for (int launch = 2; launch <= 3; ++launch) {
        std::int64_t from = s.Send(R"({"cmd": "analytics"})")["next"].get<std::int64_t>();
        // The first launch left numbers 0 to 5, so the second starts at 6; that one adds three, so
        // the third starts at 9.
        EXPECT_EQ(from, 6 + 3 * (launch - 2));
        ASSERT_EQ(s.Quit()["ok"], true);
        LaunchIntoPlay(s);
        s.Run(1.0);
        EXPECT_EQ(Events(s, from), (Lines{"app_events app_launch", "analytics app_launch", "engine app_launch"}))
            << "launch " << launch;
        Json lines = s.Send(Json{{"cmd", "log"}, {"since", logNext}})["lines"];
        ASSERT_FALSE(lines.empty());
        // The first line returned carries the very number that was held, so nothing was skipped or
        // renumbered over the quit and the launch.
        EXPECT_EQ(lines.front()["i"], logNext);
        logNext = s.Send(R"({"cmd": "log"})")["next"].get<std::int64_t>();
    }
    // 6 + 3 + 3: the events of earlier launches can still be read from 0 after two relaunches.
    EXPECT_EQ(Events(s).size(), 12u);
}

TEST(ServicesTest, LevelTenSendsItsOwnEventOnTheAppEventAndAnalyticsServices) {
    SimSession s;
    LaunchIntoPlay(s);
    // Taken once play has begun, so the launch and install events stay out of the comparison
    // below.
    std::int64_t from = s.Send(R"({"cmd": "analytics"})")["next"].get<std::int64_t>();
    ASSERT_EQ(s.Send(R"({"cmd": "call", "path": "AnalyticEvents.LogLevel_achievedEvent", "args": [10]})")["ok"], true);
    // The engine service gets the general event only, and it comes last. No frame is run after the
    // call, so all five must be sent within it.
    EXPECT_EQ(Events(s, from),
              (Lines{"app_events level_achieved", "analytics level_achieved", "app_events level_10_achieved",
                     "analytics level_10_achieved", "engine level_achieved"}));
    Json events = s.Send(Json{{"cmd", "analytics"}, {"since", from}})["events"];
    EXPECT_EQ(events[0]["params"], (Json{{"level", 10}}));
}

TEST(ServicesTest, InAConsentRegionTheGameWaitsInTheDialogWithTimeStoppedAndNeverAsksAgain) {
    SimSession s;
    const Json options = {{"consent", "applies"}, {"region", "DE"}};
    ASSERT_EQ(s.Launch(options)["ok"], true);
    s.Run(1.0);
    // Read after one second rather than at launch, because time may still move until the dialog
    // stops it. Nine more seconds must then leave the value unchanged.
    Json stoppedAt = s.Get("Time.time");
    s.Run(9.0);
    EXPECT_EQ(ActiveScene(s), "Launch");
    EXPECT_EQ(s.Get("Time.timeScale"), 0.0);
    EXPECT_EQ(s.Get("Time.time"), stoppedAt) << "no game time passes while the dialog waits";
    EXPECT_EQ(s.Get("AdsManager.gdprChecking"), true);
    EXPECT_EQ(s.Send(R"({"cmd": "ads", "action": "status"})")["rewarded"], "none") << "no ad loads behind the dialog";

    // Disagreeing keeps the player in the dialog.
    ASSERT_EQ(s.Send(R"({"cmd": "press", "object": "/Launch/GDPRCanvasSmart/AgreeTermsPanel/DisagreeButton"})")["ok"],
              true);
    s.Run(5.0);
    EXPECT_EQ(ActiveScene(s), "Launch");
    EXPECT_EQ(s.Get("MurelGDPRSmart.dontAgreeAndroid.activeSelf"), true);
    ASSERT_EQ(s.Send(R"({"cmd": "press", "object": "/Launch/GDPRCanvasSmart/DontAgreeAndroid/BackButton"})")["ok"],
              true);
    s.Run(0.2);
    ASSERT_EQ(s.Send(R"({"cmd": "press", "object": "/Launch/GDPRCanvasSmart/AgreeTermsPanel/AgreeButton"})")["ok"],
              true);
    // LaunchIntoPlay would launch again, so the wait is spelled out here for the game that is
    // already running.
    Json met =
        s.Send(Json{{"cmd", "run_until"}, {"path", "GameManager.isLoadingDone"}, {"equals", true}, {"timeout", 15}});
    ASSERT_EQ(met["met"], true);
    EXPECT_EQ(s.Get("Time.timeScale"), 1.0);
    Json saved = s.Send(R"({"cmd": "prefs", "persisted": true})")["keys"];
    EXPECT_EQ(saved["gdpr_accepted"]["value"], 1);

    ASSERT_EQ(s.Quit()["ok"], true);
    // The same options as before, so the consent region still applies; what differs is the answer
    // stored by the first launch, which the session's store keeps across the quit.
    LaunchIntoPlay(s, options);
    EXPECT_EQ(s.Send(R"({"cmd": "find", "type": "MurelGDPRSmart"})")["paths"], Json::array()) << "asked once only";
    EXPECT_EQ(s.Get("Time.timeScale"), 1.0);
}

TEST(ServicesTest, APublisherLaunchAsksInTheConsentRegionsButNotForALowerCaseCode) {
    // Declared before the session, so it is destroyed after it: the content is still in place
    // while the game shuts down.
    TempFolder folder("publisher");
    std::filesystem::copy(STRATA_SOURCE_DIR "/content", folder.path(), std::filesystem::copy_options::recursive);
    // The stream is a temporary, closed at the end of this statement, so the scene is completely
    // written before the session below is created.
    std::ofstream(folder.path() / "scenes" / "PublisherLaunch.json") << R"({"name": "PublisherLaunch", "objects": [
        {"name": "SDKBundleManager", "components": [{"type": "SDKBundleManager"}]},
        {"name": "GDPRIntegration", "components": [{"type": "GDPRIntegration"}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]}]})";
    SimSession s(SimSessionOptions{folder.path().string(), "PublisherLaunch"});

    // The lower-case launch has to come first. Logged looks through the whole session, so once the
    // "DE" launch has written "its a gdpr zone" its absence could no longer be checked.
    LaunchIntoPlay(s, {{"region", "de"}});
    EXPECT_TRUE(s.Logged("isoRegion de"));
    EXPECT_TRUE(s.Logged("Loading next scene"));
    EXPECT_FALSE(s.Logged("its a gdpr zone"));
    ASSERT_EQ(s.Quit()["ok"], true);

    // Plain Launch, since this time the game is expected to stay in the dialog and would never
    // meet LaunchIntoPlay's condition.
    ASSERT_EQ(s.Launch({{"region", "DE"}})["ok"], true);
    s.Run(3.0);
    EXPECT_TRUE(s.Logged("its a gdpr zone"));
    EXPECT_EQ(ActiveScene(s), "PublisherLaunch");
    EXPECT_EQ(s.Get("GDPRController.validateBtn.interactable"), false);
    for (const char* row : {"ConfirmRow/ConfirmSlider", "ConsentRow/ConsentSlider"})
        ASSERT_EQ(s.Send(Json{{"cmd", "press"},
                              {"object", std::string("/PublisherLaunch/GDPRCanvas/Popup/") + row + "/Tap"}})["ok"],
                  true);
    EXPECT_EQ(s.Get("GDPRController.validateBtn.interactable"), true);
    ASSERT_EQ(s.Send(R"({"cmd": "press", "object": "/PublisherLaunch/GDPRCanvas/Popup/ValidateButton"})")["ok"], true);
    Json met =
        s.Send(Json{{"cmd", "run_until"}, {"path", "GameManager.isLoadingDone"}, {"equals", true}, {"timeout", 15}});
    EXPECT_EQ(met["met"], true);
    // This consent path stores its answer under gdpr_agreement, not under the gdpr_accepted key of
    // the other dialog.
    Json saved = s.Send(R"({"cmd": "prefs", "persisted": true})")["keys"];
    EXPECT_EQ(saved["gdpr_agreement"]["value"], 1);
}

TEST(ServicesTest, RightAfterStartAnInterstitialAttemptFindsTheFrequencyUnmet) {
    SimSession s;
    LaunchIntoPlay(s);
    std::int64_t from = s.Send(R"({"cmd": "log"})")["next"].get<std::int64_t>();
    ASSERT_EQ(s.Send(R"({"cmd": "call", "path": "AdsManager.ShowInterstitial"})")["ok"], true);
    Json lines = s.Send(Json{{"cmd", "log"}, {"since", from}})["lines"];
    // Exactly one line: the attempt ends at the frequency check and logs nothing further.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["text"], "int frequency false");
    EXPECT_EQ(s.Send(R"({"cmd": "ads", "action": "status"})")["shown"]["interstitial"], 0);
}

TEST(ServicesTest, TheTwentiethRewardedVideoIsAMilestoneAndTheGameIsSilentWhileItRuns) {
    SimSession s;
    // Stored before the launch so the game starts with 19 videos counted, and the one watched
    // below becomes number 20.
    ASSERT_EQ(s.Send(R"({"cmd": "prefs_set", "key": "rewarded_count", "type": "int", "value": 19})")["ok"], true);
    LaunchIntoPlay(s);
    Json loaded =
        s.Send(Json{{"cmd", "run_until"}, {"path", "AdsManager._isAdLoaded"}, {"equals", true}, {"timeout", 5}});
    ASSERT_EQ(loaded["met"], true);
    std::int64_t from = s.Send(R"({"cmd": "analytics"})")["next"].get<std::int64_t>();
    ASSERT_EQ(s.Send(R"({"cmd": "call", "path": "AdsManager.ShowRewardedAd"})")["ok"], true);
    s.Run(0.1);
    EXPECT_EQ(s.Send(R"({"cmd": "ads", "action": "status"})")["rewarded"], "showing");
    EXPECT_EQ(s.Send(R"({"cmd": "audio"})")["paused"], true);
    ASSERT_EQ(s.Send(R"({"cmd": "ads", "action": "finish", "reward": true})")["ok"], true);
    s.Run(0.1);
    EXPECT_EQ(s.Send(R"({"cmd": "audio"})")["paused"], false);
    EXPECT_EQ(s.Get("Preferences.rewarded_count"), 20);
    // Filtered by name because a watched video sends other events too, such as ad_rewarded_shown.
    EXPECT_EQ(Only(Events(s, from), "20th_rewarded"),
              (Lines{"app_events 20th_rewarded", "analytics 20th_rewarded", "engine 20th_rewarded"}));
}

TEST(ServicesTest, TheDataDirectoryKeepsOneJsonObjectPerLineForAnalyticsAndAttribution) {
    TempFolder data("records");
    DirectoryContentSource content(STRATA_SOURCE_DIR "/content");
    // The device is built by hand because SimSessionOptions has no way to pass openRecord. It
    // keeps only a pointer to the content, which therefore has to outlive it.
    HeadlessDeviceOptions options;
    options.content = &content;
    const std::string dir = data.path().string();
    // Both openers capture the folder's name by value, so they stay valid after the options are
    // moved into the device.
    options.openStore = [dir] {
        return std::unique_ptr<KeyValueStore>(std::make_unique<SqliteStore>(SqliteStoreOptions{.dataDir = dir}));
    };
    options.openRecord = [dir](const std::string& file) -> std::shared_ptr<JsonLineWriter> {
        return std::make_shared<JsonLinesFile>((std::filesystem::path(dir) / file).string());
    };
    // Lives outside the block so the answers outlast the device. The block ends before the files
    // are read, so the device and the writers it holds are gone by then.
    Json inMemory;
    {
        HeadlessDevice app(std::move(options));
        auto send = [&app](const Json& command) { return Json::parse(*app.driver().HandleLine(command.dump())); };
        ASSERT_EQ(send({{"cmd", "launch"}})["ok"], true);
        ASSERT_EQ(send({{"cmd", "run"}, {"seconds", 20}})["ok"], true);
        // Collected before the end of input, so a record written only while the game shuts down
        // would show up below as an extra line in the file.
        inMemory["analytics"] = send({{"cmd", "analytics"}})["events"];
        inMemory["attribution"] = send({{"cmd", "attribution"}})["calls"];
        app.driver().EndOfInput();
    }
    ASSERT_FALSE(inMemory["attribution"].empty()) << "the timed connection ran";
    for (const char* name : {"analytics", "attribution"}) {
        SCOPED_TRACE(name);
        std::ifstream file(data.path() / (std::string(name) + ".jsonl"));
        ASSERT_TRUE(file.good());
        Json lines = Json::array();
        for (std::string line; std::getline(file, line);) {
            // With exceptions turned off, a damaged, cut-off or blank line gives a discarded
            // value, which is no object; the check below then fails and prints the line instead of
            // the parser throwing.
            Json object = Json::parse(line, nullptr, false);
            ASSERT_TRUE(object.is_object()) << line;
            lines.push_back(object);
        }
        // Comparing whole arrays checks the number of records, their order and their content at
        // once.
        EXPECT_EQ(lines, inMemory[name]) << "the file holds what the driver reports, in order";
    }
}

TEST(ServicesTest, ALaunchPlaysTheShippedTuningUnlessItsRemoteOutcomeIsPreset) {
    std::ifstream file(STRATA_SOURCE_DIR "/content/remote-config.json");
    const Json shipped = Json::parse(file);
    const int hiring = shipped.at("upgrade_time_seconds_hiring").get<int>();
    // Were the two values equal, the first two cases below would expect the same number and could
    // not tell the shipped file from the fail-over.
    ASSERT_NE(hiring, 120) << "the shipped tuning differs from the code's default";
    struct Case {
        const char* what;
        Json options;
        // The value expected in the preferences. A preset gives its values as text, so "50" has to
        // arrive as the number 50.
        int hiring;
    };
    for (const Case& c :
         {Case{"no preset: the shipped file, fetched like a live config", Json::object(), hiring},
          Case{"no network: the code's fail-over values", Json{{"remote", {{"status", "error"}}}}, 120},
          Case{"a live config: its values win",
               Json{{"remote", {{"status", "success"}, {"values", {{"upgrade_time_seconds_hiring", "50"}}}}}}, 50}}) {
        SCOPED_TRACE(c.what);
        SimSession s;  // a fresh device: the tuning of an earlier launch is stored and would stand in
        LaunchIntoPlay(s, c.options);
        s.Run(1);
        EXPECT_EQ(s.Get("Preferences.upgrade_time_seconds_hiring"), c.hiring);
    }
}

}  // namespace
