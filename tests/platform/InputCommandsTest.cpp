/*
 * Checks the simulator's input commands from the outside: JSON goes in, and a counter on a probe
 * object shows whether a click arrived. The fixture supplies a small menu as the launch scene,
 * with a free button, a covered button and an object that is no UI element. A press names an
 * object and plays a whole click over its own frames, while a touch only sets the fingers for the
 * frames that a later run command steps through. Each test therefore launches first, sends input
 * and then reads the counter.
 */
#include "SimFixture.h"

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
    // The UI types and the scene have to be in place before a test calls Launch, which builds the
    // menu from them.
    InputCommandsTest() {
        RegisterUiTypes();
        content.files["scenes/Launch.json"] = kMenu;
    }
    Json Press(const std::string& object) { return Send(Json{{"cmd", "press"}, {"object", object}}); }
};

TEST_F(InputCommandsTest, APressClicksTheControlThroughTheEventSystem) {
    Launch();
    Json pressed = Press("/Launch/Canvas/Play");
    EXPECT_EQ(pressed["ok"], true) << pressed.dump();
    // A press takes two frames of its own, so two of the three frames counted below belong to it.
    EXPECT_EQ(pressed["frames"], 2);
    EXPECT_EQ(Get("Probe.count"), 1);
    EXPECT_EQ(Get("Time.frameCount"), 3);
}

TEST_F(InputCommandsTest, ACoveredInactiveOrDisabledControlDoesNothing) {
    Launch();
    // Cover has the same anchored position as Hidden, is larger (800 x 400 against 400 x 150) and
    // comes later among the children, so it lies on top. The command still answers ok, because the
    // press was carried out even though no button took it.
    EXPECT_EQ(Press("/Launch/Canvas/Hidden")["ok"], true);  // the cover takes the finger
    Ok({{"cmd", "set"}, {"path", "/Launch/Canvas/Play:Button.interactable"}, {"value", false}});
    EXPECT_EQ(Press("/Launch/Canvas/Play")["ok"], true);
    // Made interactable again, so that in the next press being inactive is the one thing that
    // stops the click.
    Ok({{"cmd", "set"}, {"path", "/Launch/Canvas/Play:Button.interactable"}, {"value", true}});
    Ok({{"cmd", "set"}, {"path", "/Launch/Canvas/Play.activeSelf"}, {"value", false}});
    EXPECT_EQ(Press("/Launch/Canvas/Play")["ok"], true);
    // One check covers all three presses: a click let through by any of them would show here.
    EXPECT_EQ(Get("Probe.count"), 0);

    // An object that exists but is no UI element gets its own error, and an unknown path is
    // refused as well.
    Json notUi = Press("/Launch/Game");
    EXPECT_EQ(notUi["ok"], false);
    EXPECT_NE(notUi["error"].get<std::string>().find("not a UI element"), std::string::npos);
    EXPECT_EQ(Press("/Launch/Nobody")["ok"], false);
}

TEST_F(InputCommandsTest, TouchesFeedTheNextFrames) {
    Launch();
    // The answer to a press holds the point it hit. The test reuses it as the finger's place, and
    // that press already accounts for the first count.
    Json center = Press("/Launch/Canvas/Play")["position"];
    EXPECT_EQ(Get("Probe.count"), 1);
    Json down = {{"id", 3}, {"x", center[0]}, {"y", center[1]}, {"phase", "Began"}};
    // The lifted finger keeps the id and place of the one put down, so the two make up one click.
    Json up = down;
    up["phase"] = "Ended";
    Ok({{"cmd", "touch"}, {"touches", Json::array({down})}});
    Ok({{"cmd", "run"}, {"seconds", 1.0 / 30.0}});
    EXPECT_EQ(Get("Probe.count"), 1);  // down only: no click yet
    Ok({{"cmd", "touch"}, {"touches", Json::array({up})}});
    Ok({{"cmd", "run"}, {"seconds", 1.0 / 30.0}});
    EXPECT_EQ(Get("Probe.count"), 2);

    // The same id twice in one list is refused, and so is a touch without an id.
    EXPECT_EQ(Send(Json{{"cmd", "touch"}, {"touches", Json::array({down, down})}})["ok"], false);
    Json noId = down;
    noId.erase("id");
    EXPECT_EQ(Send(Json{{"cmd", "touch"}, {"touches", Json::array({noId})}})["ok"], false);
}

}  // namespace
