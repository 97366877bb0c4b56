/*
 * Presses, touches and measures UI controls through JSON commands, on a small canvas scene whose
 * buttons bump a counter on the Probe. One fixture sends commands to a simulated app, where a
 * press steps the frames it needs by itself. The other builds a GameHost and an AutomationDriver
 * by hand around one log and one manual clock, and there frames pass when the test calls Frame on
 * the host. In both, Probe.count is the evidence: it rises by one for each click that reached an
 * enabled, uncovered button.
 */
#include "SimFixture.h"

#include "automation/AutomationDriver.h"
#include "engine/ui/UiTypes.h"

using namespace strata;
using namespace strata::test;
using Json = nlohmann::json;

namespace {

// A button bound to the probe, a second one under a cover, and an object that is no UI element.
const char* kMenu = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Game", "components": [{"type": "Probe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Play", "components": [
       {"type": "RectTransform", "fields": {"anchoredPosition": [0, -300], "sizeDelta": [400, 150]}},
       {"type": "Image"},
       {"type": "Button", "fields": {"onClick": [{"target": "Game", "component": "Probe", "operation": "Bump"}]}}]},
    {"name": "Hidden", "components": [
       {"type": "RectTransform", "fields": {"anchoredPosition": [0, 300], "sizeDelta": [400, 150]}},
       {"type": "Image"},
       {"type": "Button", "fields": {"onClick": [{"target": "Game", "component": "Probe", "operation": "Bump"}]}}]},
    {"name": "Cover", "components": [
       {"type": "RectTransform", "fields": {"anchoredPosition": [0, 300], "sizeDelta": [800, 400]}},
       {"type": "Image"}]}
  ]}
]})";

class InputCommandsTest : public SimTest {
protected:
    // Both steps come before a test calls Launch(), because the scene it loads names Canvas, Image
    // and Button components.
    InputCommandsTest() {
        RegisterUiTypes();
        content.files["scenes/Launch.json"] = kMenu;
    }
    // Hands back the whole answer instead of insisting on success, so a test can look at refusals
    // too.
    Json Press(const std::string& object) { return Send(Json{{"cmd", "press"}, {"object", object}}); }
};

TEST_F(InputCommandsTest, APressClicksTheControlThroughTheEventSystem) {
    Launch();
    Json pressed = Press("/Launch/Canvas/Play");
    EXPECT_EQ(pressed["ok"], true) << pressed.dump();
    EXPECT_EQ(pressed["frames"], 2);
    EXPECT_EQ(Get("Probe.count"), 1);
    // One frame from the launch plus the two of the press.
    EXPECT_EQ(Get("Time.frameCount"), 3);
}

TEST_F(InputCommandsTest, ACoveredInactiveOrDisabledControlDoesNothing) {
    Launch();
    EXPECT_EQ(Press("/Launch/Canvas/Hidden")["ok"], true);  // the cover takes the finger
    // Each press is stopped by one cause alone: interactable is set back to true before the object
    // is made inactive.
    Ok({{"cmd", "set"}, {"path", "/Launch/Canvas/Play:Button.interactable"}, {"value", false}});
    EXPECT_EQ(Press("/Launch/Canvas/Play")["ok"], true);
    Ok({{"cmd", "set"}, {"path", "/Launch/Canvas/Play:Button.interactable"}, {"value", true}});
    Ok({{"cmd", "set"}, {"path", "/Launch/Canvas/Play.activeSelf"}, {"value", false}});
    EXPECT_EQ(Press("/Launch/Canvas/Play")["ok"], true);
    // All three presses answered ok, so ok means that the touch was delivered and not that a
    // control reacted. The counter is what shows that nothing was clicked.
    EXPECT_EQ(Get("Probe.count"), 0);

    // An object without a place on the screen gives the press nowhere to land, so this is an error
    // and not a press without effect.
    Json notUi = Press("/Launch/Game");
    EXPECT_EQ(notUi["ok"], false);
    EXPECT_NE(notUi["error"].get<std::string>().find("not a UI element"), std::string::npos);
    EXPECT_EQ(Press("/Launch/Nobody")["ok"], false);
}

TEST_F(InputCommandsTest, TouchesFeedTheNextFrames) {
    Launch();
    // This press serves two ends: it gives the button's centre for the touches below, and it
    // clicks once, so the count starts from 1.
    Json center = Press("/Launch/Canvas/Play")["position"];
    EXPECT_EQ(Get("Probe.count"), 1);
    // The release is a copy of this touch with the same id, 3, which makes the two one finger
    // going down and up on the same spot.
    Json down = {{"id", 3}, {"x", center[0]}, {"y", center[1]}, {"phase", "Began"}};
    Json up = down;
    up["phase"] = "Ended";
    Ok({{"cmd", "touch"}, {"touches", Json::array({down})}});
    // The simulated game runs 30 frames a second, so this is a single frame, enough to take in the
    // queued touch.
    Ok({{"cmd", "run"}, {"seconds", 1.0 / 30.0}});
    EXPECT_EQ(Get("Probe.count"), 1);  // down only: no click yet
    Ok({{"cmd", "touch"}, {"touches", Json::array({up})}});
    Ok({{"cmd", "run"}, {"seconds", 1.0 / 30.0}});
    EXPECT_EQ(Get("Probe.count"), 2);

    // One command may not hold two touches with the same id, and a touch without an id is refused
    // as well.
    EXPECT_EQ(Send(Json{{"cmd", "touch"}, {"touches", Json::array({down, down})}})["ok"], false);
    Json noId = down;
    noId.erase("id");
    EXPECT_EQ(Send(Json{{"cmd", "touch"}, {"touches", Json::array({noId})}})["ok"], false);
}

TEST_F(InputCommandsTest, RectGivesTheElementInScreenPixelsFromTheBottomLeft) {
    Launch();
    Json rect = Ok({{"cmd", "rect"}, {"object", "/Launch/Canvas/Play"}});
    // 400 x 150 centred 300 px below the middle of the 1080 x 1920 screen.
    EXPECT_EQ(rect["x"], 340);
    // The middle of the screen is (540, 960), so the button's centre is (540, 660). Half its size
    // taken off gives the corner: 540 - 200 = 340 and 660 - 75 = 585.
    EXPECT_EQ(rect["y"], 585);
    EXPECT_EQ(rect["width"], 400);
    EXPECT_EQ(rect["height"], 150);
    Json center = Press("/Launch/Canvas/Play")["position"];
    EXPECT_EQ(center[0], 540);
    EXPECT_EQ(center[1], 660);

    // The centre stays at x = 540, so the left edge moves to 540 - 50 = 490. No run command comes
    // between, so the new size must count at once.
    Ok({{"cmd", "set"}, {"path", "/Launch/Canvas/Play:RectTransform.sizeDelta"}, {"value", {100, 50}}});
    rect = Ok({{"cmd", "rect"}, {"object", "/Launch/Canvas/Play"}});
    EXPECT_EQ(rect["width"], 100);
    EXPECT_EQ(rect["x"], 490);

    for (const char* bad : {"/Launch/Game", "/Launch/Nobody"}) {
        Json answer = Send(Json{{"cmd", "rect"}, {"object", bad}});
        EXPECT_EQ(answer["ok"], false) << bad;
    }
    EXPECT_NE(
        Send(Json{{"cmd", "rect"}, {"object", "/Launch/Game"}})["error"].get<std::string>().find("not a UI element"),
        std::string::npos);
    EXPECT_EQ(Send(Json{{"cmd", "rect"}})["ok"], false);
}

// The browser's page drives a game that runs its own frames in real time.
class LiveDriverTest : public ::testing::Test {
protected:
    // Types and scene must be in place before the host launches, and the host must exist before
    // the driver is given its pointer.
    LiveDriverTest() {
        RegisterTestComponents();
        RegisterUiTypes();
        content.files["scenes/Launch.json"] = kMenu;
        GameHostOptions options;
        options.content = &content;
        options.wallClock = &clock;
        options.log = log;
        host = std::make_unique<GameHost>(std::move(options));
        AutomationDriverOptions driverOptions;
        driverOptions.app = host.get();
        driverOptions.clock = &clock;
        driverOptions.log = log;
        // This text comes back as the whole error of a command that would step time or restart the
        // game.
        driverOptions.liveRefusal = "not here: the game runs in real time";
        driver = std::make_unique<AutomationDriver>(std::move(driverOptions));
        // The launch goes straight to the host, since the driver refuses the launch command here.
        host->Launch({});
    }
    // The driver is destroyed before the host because it was given a plain pointer to it.
    ~LiveDriverTest() override {
        host->Quit();
        driver.reset();
    }
    Json Send(const Json& command) { return driver->Handle(command); }

    // The host and the driver get the addresses of the content and the clock, so these are
    // declared first and outlive both.
    MemoryContentSource content;
    ManualWallClock clock;
    std::shared_ptr<RingSink> log = std::make_shared<RingSink>();
    std::unique_ptr<GameHost> host;
    std::unique_ptr<AutomationDriver> driver;
};

TEST_F(LiveDriverTest, CommandsThatStepTimeOrRestartAreRefused) {
    const Json refused[] = {{{"cmd", "run"}, {"seconds", 1}},
                            {{"cmd", "run_until"}, {"path", "Time.frameCount"}, {"equals", 5}, {"timeout", 1}},
                            {{"cmd", "launch"}},
                            {{"cmd", "quit"}},
                            {{"cmd", "clock"}}};
    for (const Json& command : refused) {
        Json answer = Send(command);
        EXPECT_EQ(answer["ok"], false) << command.dump();
        EXPECT_EQ(answer["error"], "not here: the game runs in real time") << command.dump();
    }
    // The refused quit left the game running, and the refused run and run_until added no frame to
    // the one from the launch.
    EXPECT_TRUE(host->IsRunning());
    EXPECT_EQ(Send({{"cmd", "get"}, {"path", "Time.frameCount"}})["value"], 1);
}

TEST_F(LiveDriverTest, APressIsQueuedForTheGamesOwnFrames) {
    Json pressed = Send({{"cmd", "press"}, {"object", "/Launch/Canvas/Play"}});
    EXPECT_EQ(pressed["ok"], true) << pressed.dump();
    // Zero frames means that the press was only queued. The two Frame calls below play it, as the
    // stepping driver does by itself in its two frames.
    EXPECT_EQ(pressed["frames"], 0);
    EXPECT_EQ(Send({{"cmd", "get"}, {"path", "Probe.count"}})["value"], 0);
    host->Frame(1.0 / 60.0);
    host->Frame(1.0 / 60.0);
    EXPECT_EQ(Send({{"cmd", "get"}, {"path", "Probe.count"}})["value"], 1);
    EXPECT_EQ(Send({{"cmd", "rect"}, {"object", "/Launch/Canvas/Play"}})["width"], 400);
}

}  // namespace
