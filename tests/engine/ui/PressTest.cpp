/*
 * Puts simulated fingers on buttons and checks which touches end in a click. A test builds a
 * canvas and controls, queues touch snapshots through the fixture's helpers, runs frames so the
 * event system consumes them, then reads the names that the button listeners pushed into clicks.
 * The first tests settle what a press hits and which controls refuse it; the later ones cover
 * fingers that move, overlap in time or vanish, and the queries about what lies at a screen point.
 * Tests that loop over cases must empty the scene and clicks between rounds, or one case would
 * leak into the next.
 */
#include "UiFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace strata;
using namespace strata::test;

namespace {

class PressTest : public UiTest {
protected:
    // The event system is made once per test and has to outlive the canvases that the looping
    // tests destroy, since the taps of later cases still need it.
    PressTest() { MakeEventSystem(); }
    // Runs a frame after the destroy calls so the objects are gone before the next case builds its
    // own, and clears clicks last so that nothing from that frame is carried over.
    void Clear(std::initializer_list<GameObject*> roots) {
        for (GameObject* r : roots) engine.Destroy(r);
        Frames(1);
        clicks.clear();
    }
};

TEST_F(PressTest, ATapOnAButtonClicksItOnce) {
    GameObject* canvas = MakeCanvas();
    Button* ok = MakeButton("ok", canvas, {0, 0});
    Press(ok->gameObject);
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
    // Idle frames after the release would show a click being repeated.
    Frames(5);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PressTest, WhatIsDrawnOverAButtonTakesThePress) {
    struct Case {
        const char* what;
        bool clicks;
        std::function<void(GameObject* canvas, GameObject* button)> cover;
    };
    // At 600 x 600 around the canvas centre the panel covers the whole 200 x 100 button, so a
    // press on the button's centre also falls inside the panel.
    auto panel = [this](GameObject* parent) {
        GameObject* p = Element("panel", parent, {0, 0}, {600, 600});
        p->AddComponent<Image>();
        return p;
    };
    // Drawing order decides the outcome: later siblings lie over earlier ones, a higher sorting
    // order lies over a lower one, and on equal orders the canvas made later is on top. The flag
    // is true where the press should still reach the button.
    const Case cases[] = {
        {"a later sibling panel", false, [&](GameObject* c, GameObject*) { panel(c); }},
        {"a later sibling panel that is not a raycast target", true,
         [&](GameObject* c, GameObject*) { panel(c)->GetComponent<Image>()->raycastTarget = false; }},
        {"a later panel in a group that lets presses through", true,
         [&](GameObject* c, GameObject*) { panel(c)->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"a later panel that is inactive", true, [&](GameObject* c, GameObject*) { panel(c)->SetActive(false); }},
        {"a panel whose image is disabled", true,
         [&](GameObject* c, GameObject*) { panel(c)->GetComponent<Image>()->SetEnabled(false); }},
        {"an earlier sibling panel", true, [&](GameObject* c, GameObject*) { panel(c)->transform.SetSiblingIndex(0); }},
        {"a panel on a canvas of higher sorting order", false,
         [&](GameObject*, GameObject*) { panel(MakeCanvas("Top", 5)); }},
        {"a panel on a canvas of lower sorting order", true,
         [&](GameObject*, GameObject*) { panel(MakeCanvas("Bottom", -5)); }},
        {"a panel on a canvas of the same order made later", false,
         [&](GameObject*, GameObject*) { panel(MakeCanvas("Later", 0)); }},
        {"its own label", true,
         [&](GameObject*, GameObject* b) {
             // The label is a child of the button and covers it exactly, so the press lands on the
             // text and has to find its way up to the button.
             Element("label", b, {0, 0}, {200, 100})->AddComponent<Text>()->text = "OK";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* canvas = MakeCanvas();
        Button* button = MakeButton("button", canvas, {0, 0});
        // The cover is added after the button, which makes it the later sibling unless the case
        // moves it.
        c.cover(canvas, button->gameObject);
        Press(button->gameObject);
        EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u);
        // Some covers bring a canvas of their own, so every root except the event system is
        // removed, not just the canvas made here. The list is copied first because the loop
        // destroys what it names.
        std::vector<GameObject*> roots = engine.activeScene()->GetRootGameObjects();
        for (GameObject* r : roots)
            if (!r->GetComponent<EventSystem>()) engine.Destroy(r);
        Frames(1);
        clicks.clear();
    }
}

TEST_F(PressTest, AControlThatDoesNotAcceptPressesDoesNothing) {
    struct Case {
        const char* what;
        std::function<void(Button*)> spoil;
    };
    // An empty spoil function marks the one case where the control changes in the middle of a
    // press; the loop below plays that one by hand.
    const Case cases[] = {
        {"not interactable", [](Button* b) { b->interactable = false; }},
        {"inactive", [](Button* b) { b->gameObject->SetActive(false); }},
        {"parent inactive", [](Button* b) { b->transform->parent()->gameObject()->SetActive(false); }},
        {"component disabled", [](Button* b) { b->SetEnabled(false); }},
        {"in a group that is not interactable",
         [](Button* b) { b->transform->parent()->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }},
        {"on a disabled canvas",
         [](Button* b) { b->transform->root()->gameObject()->GetComponent<Canvas>()->SetEnabled(false); }},
        {"made not interactable while held", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* canvas = MakeCanvas();
        GameObject* panel = Element("panel", canvas, {0, 0}, {800, 800});
        Button* button = MakeButton("button", panel, {0, 0});
        // Taken while the button is still in order, so the tap goes to the same point however the
        // case spoils it.
        Vector2 at = *EventSystem::ScreenCenterOf(button->gameObject);
        if (c.spoil) {
            c.spoil(button);
            Tap(at);
        } else {
            InputFeed::FeedTouches({Finger(0, at, TouchPhase::Began)});
            Frames(1);
            // Proves that the press had really begun; otherwise the missing click below would say
            // nothing about the change made while held.
            EXPECT_TRUE(button->isPressed());
            button->interactable = false;
            InputFeed::FeedTouches({Finger(0, at, TouchPhase::Ended)});
            Frames(1);
        }
        EXPECT_TRUE(clicks.empty());
        Clear({canvas});
    }
}

// The buttons are centred 600 units apart and 200 wide, from 140 to 340 and from 740 to 940
// across, so the two points cannot hit the same one.
TEST_F(PressTest, TheFingerMustComeUpOnTheControlItWentDownOn) {
    GameObject* canvas = MakeCanvas();
    Button* a = MakeButton("a", canvas, {-300, 0});
    Button* b = MakeButton("b", canvas, {300, 0});
    Vector2 atA = *EventSystem::ScreenCenterOf(a->gameObject), atB = *EventSystem::ScreenCenterOf(b->gameObject);

    Drag(atA, atB, 1);         // down on one, up on the other
    // The point lies far below both buttons, which span 910 to 1010 in height.
    Drag(atA, {540, 100}, 1);  // up on nothing
    EXPECT_TRUE(clicks.empty());

    // Wandering off and coming back before letting go still clicks (the move is under the drag threshold).
    Drag(atA, atA + Vector2(5, 0), 2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
}

TEST_F(PressTest, FingersPressControlsIndependently) {
    GameObject* canvas = MakeCanvas();
    Button* a = MakeButton("a", canvas, {-300, 0});
    Button* b = MakeButton("b", canvas, {300, 0});
    Vector2 atA = *EventSystem::ScreenCenterOf(a->gameObject), atB = *EventSystem::ScreenCenterOf(b->gameObject);
    // The four snapshots are played one per frame: a goes down, b goes down while a is held, a
    // comes up while b is held, b comes up. A snapshot lists all the fingers on the screen, so the
    // held one is repeated as Stationary; leaving it out would mean it had vanished.
    InputFeed::FeedTouches({Finger(0, atA, TouchPhase::Began)});
    InputFeed::FeedTouches({Finger(0, atA, TouchPhase::Stationary), Finger(1, atB, TouchPhase::Began)});
    InputFeed::FeedTouches({Finger(0, atA, TouchPhase::Ended), Finger(1, atB, TouchPhase::Stationary)});
    InputFeed::FeedTouches({Finger(1, atB, TouchPhase::Ended)});
    Frames(4);
    // The clicks come in the order of release.
    EXPECT_EQ(clicks, (std::vector<std::string>{"a", "b"}));
}

TEST_F(PressTest, AFingerThatVanishesLetsGoWithoutAClick) {
    GameObject* canvas = MakeCanvas();
    Button* a = MakeButton("a", canvas, {0, 0});
    Vector2 at = *EventSystem::ScreenCenterOf(a->gameObject);
    InputFeed::FeedTouches({Finger(0, at, TouchPhase::Began)});
    // An empty snapshot takes the finger away without an Ended phase, so the button must drop its
    // pressed state by itself.
    InputFeed::FeedTouches({});
    Frames(2);
    EXPECT_FALSE(a->isPressed());
    // A late Canceled for a finger already let go must not produce a click either.
    InputFeed::FeedTouches({Finger(0, at, TouchPhase::Canceled)});
    Frames(1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PressTest, TellsPerFingerWhetherItIsOverTheUi) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = Element("panel", canvas, {0, 0}, {400, 400});
    panel->AddComponent<Image>();
    GameObject* decoration = Element("decoration", canvas, {0, 600}, {400, 400});
    decoration->AddComponent<Image>()->raycastTarget = false;
    // Finger 0 is in the middle of the panel, finger 1 is outside both elements, and finger 2 is
    // at the decoration's centre, 960 + 600 = 1560 up.
    InputFeed::FeedTouches({Finger(0, {540, 960}, TouchPhase::Began), Finger(1, {100, 100}, TouchPhase::Began),
                            Finger(2, {540, 1560}, TouchPhase::Began)});
    Frames(1);
    EventSystem* events = EventSystem::current;
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_FALSE(events->IsPointerOverGameObject(1));
    EXPECT_FALSE(events->IsPointerOverGameObject(2));  // over a graphic that lets presses through
    EXPECT_FALSE(events->IsPointerOverGameObject(7));  // no such finger
    EXPECT_TRUE(events->IsPointerOverGameObject(-1));  // no pointer: the first finger
    // No frame runs before the next query, so the answer has to follow the scene as it is now and
    // not what the last frame found.
    panel->SetActive(false);
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

TEST_F(PressTest, TheCentreOfAUiElementIsWhereAPressGoes) {
    GameObject* canvas = MakeCanvas();
    // With anchors and pivot all at the lower left, the element spans (0, 0) to (100, 50) and its
    // centre is (50, 25).
    GameObject* corner = Element("corner", canvas, {0, 0}, {100, 50}, {0, 0}, {0, 0}, {0, 0});
    ExpectNear(*EventSystem::ScreenCenterOf(corner), {50, 25});
    // Half the default 1080 x 1920 screen scales the canvas by 0.5, which halves the centre to
    // (25, 12.5).
    Screen::SetSize(540, 960);
    ExpectNear(*EventSystem::ScreenCenterOf(corner), {25, 12.5f});
    // An object without a RectTransform has no place on the screen, so the result is empty, as it
    // is for null.
    GameObject* plain = engine.CreateGameObject("rock");
    EXPECT_FALSE(EventSystem::ScreenCenterOf(plain).has_value());
    EXPECT_FALSE(EventSystem::ScreenCenterOf(nullptr).has_value());
}

}  // namespace
