/*
 * Gives the UI tests builders for canvases and elements, gestures made of touch snapshots, and
 * tolerant comparisons of points and rectangles. A gesture queues all its snapshots first and then
 * runs one frame for each, so a test can check the outcome as soon as the helper returns. Presses
 * need an event system, which the test has to make or load itself.
 */
#pragma once
// An engine with a screen-space canvas and an event system, and fingers driven through the
// input feed as a platform would drive them.
#include "tests/engine/core/EngineFixture.h"

#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

#include <cmath>

namespace strata::test {

class UiTest : public EngineTest {
protected:
    UiTest() {
        RegisterUiTypes();
        // The screen size is shared by all tests, so it is reset both before and after each one; a
        // test that resizes it would otherwise shift the next one's layout.
        Screen::ResetToDefault();
    }
    ~UiTest() override { Screen::ResetToDefault(); }

    GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = engine.CreateGameObject(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        go->AddComponent<RectTransform>();
        return go;
    }

    EventSystem* MakeEventSystem() { return engine.CreateGameObject("EventSystem")->AddComponent<EventSystem>(); }

    // A UI element: anchored at the parent's centre unless anchors are given.
    GameObject* Element(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                        Vector2 anchorMin = {0.5f, 0.5f}, Vector2 anchorMax = {0.5f, 0.5f},
                        Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* go = engine.CreateGameObject(name, &parent->transform);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        // With both anchors at one point this is the size itself. With the anchors apart it is
        // added to the span between them, so {0, 0} with anchors {0, 0} and {1, 1} fills the
        // parent.
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return go;
    }

    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 position, Vector2 size = {200, 100}) {
        GameObject* go = Element(name, parent, position, size);
        go->AddComponent<Image>();
        auto* button = go->AddComponent<Button>();
        // The name is captured by value, as the parameter is only a reference. The listener also
        // holds the fixture, so the button must not be clicked after the fixture is gone.
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    static Touch Finger(int id, Vector2 at, TouchPhase phase) { return Touch{id, at, {0, 0}, phase}; }

    // A finger down for one frame and up the next, where the automation driver's press puts it.
    void Tap(Vector2 at, int finger = 0) {
        InputFeed::FeedTouches({Finger(finger, at, TouchPhase::Began)});
        InputFeed::FeedTouches({Finger(finger, at, TouchPhase::Ended)});
        Frames(2);
    }
    void Press(GameObject* element) {
        auto at = EventSystem::ScreenCenterOf(element);
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(at.has_value()) << element->name << " is not a UI element";
        Tap(*at);
    }
    // Down, a straight move in `steps` frames, up.
    void Drag(Vector2 from, Vector2 to, int steps = 5, int finger = 0) {
        InputFeed::FeedTouches({Finger(finger, from, TouchPhase::Began)});
        // The last step lands exactly on the end point. From y 700 to 1300 in 6 steps the finger
        // moves 100 a frame, and with the down and the up that makes 8 snapshots and 8 frames.
        for (int i = 1; i <= steps; ++i)
            InputFeed::FeedTouches({Finger(finger, from + (to - from) * (float(i) / float(steps)), TouchPhase::Moved)});
        InputFeed::FeedTouches({Finger(finger, to, TouchPhase::Ended)});
        Frames(steps + 2);
    }

    // Names of the clicked buttons, oldest first. It grows until a test clears it.
    std::vector<std::string> clicks;
};

inline void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectRect(const Rect& r, float x, float y, float w, float h, float tolerance = 0.01f) {
    EXPECT_NEAR(r.x, x, tolerance);
    EXPECT_NEAR(r.y, y, tolerance);
    EXPECT_NEAR(r.width, w, tolerance);
    EXPECT_NEAR(r.height, h, tolerance);
}

}  // namespace strata::test
