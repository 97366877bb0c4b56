#include "UiFixture.h"

#include <functional>

using namespace strata;
using namespace strata::test;

namespace {

// A screen rectangle is read every frame and kept between reads; whatever changes under it, the
// next read must be the new one, or presses land where the element was.
class ScreenRectTest : public UiTest {
protected:
    ScreenRectTest() {
        canvas = MakeCanvas();
        group = Element("group", canvas, {0, 0}, {800, 800});
        panel = Element("panel", group, {100, 200}, {400, 300});
        button = Element("button", panel, {50, 0}, {100, 50});
    }
    RectTransform* Rt(GameObject* go) { return go->GetComponent<RectTransform>(); }
    GameObject *canvas, *group, *panel, *button;
};

TEST_F(ScreenRectTest, TheNextReadAfterAChangeAboveOrOnTheElementIsTheNewRectangle) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Rect expected;
    };
    // The canvas is 1080 x 1920 at scale 1; the button starts at (640, 1135), 100 x 50.
    const Case cases[] = {
        {"nothing changed", [] {}, {640, 1135, 100, 50}},
        {"the parent moved through its transform",
         [this] { panel->transform.localPosition.x += 30; },
         {670, 1135, 100, 50}},
        {"the grandparent moved through its transform",
         [this] { group->transform.localPosition.y -= 100; },
         {640, 1035, 100, 50}},
        {"the parent scaled up (a pop-up's overshoot)",
         [this] {
             panel->transform.localScale = {2, 2, 1};
         },
         {640, 1110, 200, 100}},
        {"the grandparent flattened (a pop-up before it grows)",
         [this] {
             group->transform.localScale = {0, 0, 1};
         },
         {540, 960, 0, 0}},
        {"the element itself scaled",
         [this] {
             button->transform.localScale = {0.5f, 0.5f, 1};
         },
         {665, 1147.5f, 50, 25}},
        {"the element moved through its transform",
         [this] { button->transform.localPosition.x -= 50; },
         {590, 1135, 100, 50}},
        {"the parent given a new anchored position",
         [this] {
             Rt(panel)->SetAnchoredPosition({0, 0});
         },
         {540, 935, 100, 50}},
        {"the parent resized, the element anchored to its corner",
         [this] {
             Rt(button)->SetAnchors({1, 1}, {1, 1});
             Rt(button)->screenRect();
             Rt(panel)->SetSizeDelta({200, 100});
         },
         {740, 1185, 100, 50}},
        {"re-parented to the canvas, keeping its local place",
         [this] { button->transform.SetParent(&canvas->transform, false); },
         {540, 935, 100, 50}},
        {"re-parented under a plain object that then moves",
         [this] {
             GameObject* plain = engine.CreateGameObject("plain", &canvas->transform);
             plain->transform.localPosition = {10, 20, 0};
             button->transform.SetParent(&plain->transform, false);
             Rt(button)->screenRect();
             plain->transform.localPosition.x += 100;
         },
         {650, 955, 100, 50}},
        {"the screen doubled", [] { Screen::SetSize(2160, 3840); }, {1280, 2270, 200, 100}},
        {"the canvas's reference resolution halved",
         [this] {
             canvas->GetComponent<Canvas>()->referenceResolution = {540, 960};
         },
         {740, 1310, 200, 100}},
        {"the canvas matched to a height that differs",
         [this] {
             canvas->GetComponent<Canvas>()->referenceResolution = {1080, 960};
             canvas->GetComponent<Canvas>()->matchWidthOrHeight = 1;
         },
         {740, 1310, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read everything once, so what is kept is what the change must replace.
        for (GameObject* go : {canvas, group, panel, button}) Rt(go)->screenRect();
        ExpectRect(Rt(button)->screenRect(), 640, 1135, 100, 50);
        c.change();
        const Rect& e = c.expected;
        ExpectRect(Rt(button)->screenRect(), e.x, e.y, e.width, e.height);
        auto corners = Rt(button)->GetWorldCorners();
        ExpectNear(corners[0], e.min());
        ExpectNear(corners[2], e.max());
        ExpectNear(Rt(button)->screenCenter(), e.center());
        if (e.width > 0) {
            EXPECT_TRUE(Rt(button)->ContainsScreenPoint(e.center()));
            EXPECT_FALSE(Rt(button)->ContainsScreenPoint(e.center() + Vector2(e.width, 0)));
        } else {
            EXPECT_FALSE(Rt(button)->ContainsScreenPoint(e.center()));
        }
        // The frame's layout pass agrees with what was read before it.
        Frames(1);
        ExpectRect(Rt(button)->screenRect(), e.x, e.y, e.width, e.height);

        // Back to the start for the next case.
        Screen::ResetToDefault();
        auto* settings = canvas->GetComponent<Canvas>();
        settings->referenceResolution = {1080, 1920};
        settings->matchWidthOrHeight = 0;
        engine.DestroyImmediate(button);
        for (GameObject* go : {group, panel}) {
            go->transform.localScale = {1, 1, 1};
            Rt(go)->SetAnchoredPosition({0, 0});
        }
        Rt(panel)->SetAnchoredPosition({100, 200});
        Rt(panel)->SetSizeDelta({400, 300});
        button = Element("button", panel, {50, 0}, {100, 50});
    }
}

TEST_F(ScreenRectTest, AComponentAddedOrRemovedAboveTheElementChangesItsPlace) {
    auto* rt = Rt(button);
    rt->SetAnchors({1, 1}, {1, 1});  // on the panel's top-right corner
    ExpectRect(rt->screenRect(), 840, 1285, 100, 50);
    // Without its RectTransform the panel is a plain object: the button sits around its origin.
    engine.Destroy(Rt(panel));
    Frames(1);
    ExpectRect(rt->screenRect(), 640, 1135, 100, 50);
    // A canvas of its own on the button: a nested canvas lays out as an element.
    button->AddComponent<Canvas>();
    ExpectRect(rt->screenRect(), 640, 1135, 100, 50);
    // Given back, the panel's RectTransform (anchored in the middle, as any new one) places the
    // button on its corner again.
    panel->AddComponent<RectTransform>()->SetSizeDelta({400, 300});
    ExpectRect(rt->screenRect(), 740, 1085, 100, 50);
    Frames(1);
    ExpectRect(rt->screenRect(), 740, 1085, 100, 50);
}

}  // namespace
