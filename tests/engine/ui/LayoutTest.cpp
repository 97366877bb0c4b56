/*
 * Places elements under a canvas and compares their rectangles with ones worked out by hand, in
 * pixels counted from the screen's lower-left corner. Anchors, pivot, position and size are kept
 * in canvas units, and the canvas's scale turns them into pixels. Rectangles can be asked for at
 * any moment and must be right at once, while the layout pass that runs with each frame brings the
 * transforms into line. Many tests therefore check once before a frame and once after it. The last
 * two compare the quicker ways of updating, a pass over moved elements and a kept rectangle, with
 * full answers.
 */
#include "UiFixture.h"

#include "engine/ui/UiRaycaster.h"

using namespace strata;
using namespace strata::test;

namespace {

class LayoutTest : public UiTest {
protected:
    // No event system is made: these tests read rectangles and call the raycaster directly, so no
    // taps need to be delivered.
    LayoutTest() { canvas = MakeCanvas(); }
    GameObject* canvas;
};

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceAnElementInItsParent) {
    // The size is the parent's size times the span between the anchors, plus the size given. The
    // pivot lands on the anchor point plus the position. For the smaller stretched case the width
    // is 1080 - 60 = 1020 and the pivot is at x = 540 - 10 = 530, so the left edge is 530 - 510 =
    // 20.
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    // The canvas is 1080 x 1920 at scale 1; its rectangle is the screen.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"centred and offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {540, 860, 200, 100}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
        {"stretched, smaller than the parent",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-10, -10},
         {-60, -80},
         {20, 30, 1020, 1840}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {300, 150}, {770, 1750, 300, 150}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 200}, {0, 40, 1080, 200}},
        {"pivot at its lower-left corner",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 100},
         {540, 960, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = Element(c.what, canvas, c.position, c.size, c.anchorMin, c.anchorMax, c.pivot);
        auto* rt = go->GetComponent<RectTransform>();
        const Rect& e = c.expected;
        ExpectRect(rt->screenRect(), e.x, e.y, e.width, e.height);
        // The local size equals the size on screen only because the canvas scale is 1 here.
        ExpectNear(rt->rect().size(), e.size());
        // The transform sits on the pivot, in screen pixels.
        Vector2 pivotOnScreen = e.min() + e.size() * c.pivot;
        // For the top-right case the pivot is the upper right corner: 770 + 300 = 1070 and 1750 +
        // 150 = 1900.
        ExpectNear(Vector2(go->transform.position()), pivotOnScreen);
    }
}

TEST_F(LayoutTest, OffsetsMoveTheCornersOfAStretchedElement) {
    GameObject* go = Element("panel", canvas, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    auto* rt = go->GetComponent<RectTransform>();
    // Each offset is measured from its own anchor corner. The width becomes 1080 - 20 - 40 = 1020,
    // and the size delta is the upper offset less the lower one: -40 - 20 = -60 across and -50 -
    // 30 = -80 up.
    rt->SetOffsetMin({20, 30});
    rt->SetOffsetMax({-40, -50});
    ExpectRect(rt->screenRect(), 20, 30, 1020, 1840);
    ExpectNear(rt->offsetMin(), {20, 30});
    ExpectNear(rt->offsetMax(), {-40, -50});
    ExpectNear(rt->sizeDelta(), {-60, -80});
}

TEST_F(LayoutTest, ChildrenAreLaidOutInsideTheirParentAndFollowIt) {
    GameObject* panel = Element("panel", canvas, {100, 200}, {400, 300});
    GameObject* filler = Element("filler", panel, {0, 0}, {-20, -20}, {0, 0}, {1, 1});
    GameObject* corner = Element("corner", panel, {5, -5}, {50, 50}, {0, 1}, {0, 1}, {0, 1});
    auto* fillerRt = filler->GetComponent<RectTransform>();
    auto* cornerRt = corner->GetComponent<RectTransform>();
    // The panel's centre is at 540 + 100 = 640 and 960 + 200 = 1160; taking off half its size
    // gives 440 and 1010. The filler lies 10 inside each edge, and the corner hangs from the
    // panel's upper left point at (440, 1310).
    ExpectRect(panel->GetComponent<RectTransform>()->screenRect(), 440, 1010, 400, 300);
    ExpectRect(fillerRt->screenRect(), 450, 1020, 380, 280);
    ExpectRect(cornerRt->screenRect(), 445, 1255, 50, 50);

    auto* panelRt = panel->GetComponent<RectTransform>();
    // Moving the centre 50 to the right and widening by 100 leaves the left edge at 440. The
    // corner must therefore stay where it was while the filler grows by 100.
    panelRt->SetAnchoredPosition({150, 200});
    panelRt->SetSizeDelta({500, 300});
    ExpectRect(fillerRt->screenRect(), 450, 1020, 480, 280);
    ExpectRect(cornerRt->screenRect(), 445, 1255, 50, 50);
    // No frame has run since the panel changed. The panel's pivot has moved by 50, so the corner's
    // transform is right only if it has been placed anew within its parent.
    ExpectNear(Vector2(corner->transform.position()), {445, 1305});
}

TEST_F(LayoutTest, TheCanvasScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // With match 0 the scale is the screen's width over the reference width, with match 1 it is
    // the same for the heights. In the last case the ratios are 2 and 1, and halfway between them
    // in log space is the square root of 2, about 1.414, where a plain average would give 1.5.
    const Case cases[] = {
        {1080, 1920, 0.0f, 1.0f},
        {540, 960, 0.0f, 0.5f},
        {1080, 2340, 0.0f, 1.0f},  // a taller phone: the width fits, the canvas grows taller
        {1080, 2340, 1.0f, 2340.0f / 1920.0f},
        {2160, 1920, 0.5f, std::sqrt(2.0f)},  // blended in log space
    };
    // A 200 x 100 element hanging 20 units below the top edge.
    GameObject* top = Element("top", canvas, {0, -20}, {200, 100}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
    auto* rt = top->GetComponent<RectTransform>();
    auto* c = canvas->GetComponent<Canvas>();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.width) + "x" + std::to_string(k.height) + " match " + std::to_string(k.match));
        Screen::SetSize(k.width, k.height);
        c->matchWidthOrHeight = k.match;
        float s = k.scale;
        EXPECT_NEAR(c->scaleFactor(), s, 1e-4f);
        // Asked before any frame has run with the new settings. At 540 x 960 the scale is 0.5, so
        // the left edge is 270 - 50 = 220, the lower edge 960 - 60 = 900 and the size 100 x 50.
        ExpectRect(rt->screenRect(), k.width / 2.0f - 100 * s, k.height - 120 * s, 200 * s, 100 * s, 0.05f);
        Frames(1);  // the layout pass puts the transforms where the layout says
        ExpectNear(Vector2(canvas->transform.position()), {k.width / 2.0f, k.height / 2.0f});
        ExpectNear(Vector2(top->transform.position()), {k.width / 2.0f, k.height - 20 * s}, 0.05f);
    }
}

// The layout pass runs again when a canvas's settings change while the screen stays as it is
// (a turn of the phone changes only the reference and the match), and each change is followed
// on the next frame, also after frames in which nothing changed.
TEST_F(LayoutTest, ACanvasSettingChangedAloneIsFollowedOnTheNextFrame) {
    GameObject* top = Element("top", canvas, {0, -20}, {200, 100}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
    auto* c = canvas->GetComponent<Canvas>();
    struct Case {
        const char* what;
        Vector2 reference;
        float match;
        float scale;  // 1080 x 1920 screen
    };
    // With match 1 only the heights count: 1920 / 960 = 2. The second and third cases give the
    // same scale by different settings, so the element must stay at y = 1920 - 40 = 1880 between
    // them.
    const Case cases[] = {
        {"as authored", {1080, 1920}, 0.0f, 1.0f},
        {"the reference halved", {540, 960}, 0.0f, 2.0f},
        {"matched to a height that differs", {1080, 960}, 1.0f, 2.0f},
        {"turned, as the screen fit turns it", {1920, 1080}, 1.0f, 1920.0f / 1080.0f},
        {"back as authored", {1080, 1920}, 0.0f, 1.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Frames(3);  // frames in which nothing changes
        // Both settings are plain fields, so no setter call tells the layout that they have
        // changed.
        c->referenceResolution = k.reference;
        c->matchWidthOrHeight = k.match;
        Frames(1);
        ExpectNear(Vector2(top->transform.position()), {540, 1920 - 20 * k.scale}, 0.05f);
    }
}

TEST_F(LayoutTest, AMoveThroughTheTransformIsKeptByTheLayout) {
    GameObject* coin = Element("coin", canvas, {0, 0}, {50, 50});
    auto* rt = coin->GetComponent<RectTransform>();
    // The move is carried back into the anchored position. The rectangle's left edge becomes 540 +
    // 30 - 25 = 545 and its lower edge 960 + 40 - 25 = 975.
    coin->transform.SetPosition(coin->transform.position() + Vector3(30, 40, 0));
    ExpectNear(rt->anchoredPosition(), {30, 40});
    ExpectRect(rt->screenRect(), 545, 975, 50, 50);
    // The layout pass writes transforms from anchored positions; had the move not been carried
    // over, this frame would put the coin back in the centre.
    Frames(1);
    ExpectNear(rt->anchoredPosition(), {30, 40});
    // The scale drops to 0.5. The anchored position is in canvas units and stays at (30, 40),
    // while on screen the offset from the new centre shrinks to (15, 20).
    Screen::SetSize(540, 960);
    Frames(1);
    ExpectNear(rt->anchoredPosition(), {30, 40});
    ExpectNear(Vector2(coin->transform.position()), {270 + 15, 480 + 20});
}

TEST_F(LayoutTest, ReparentingKeepsTheElementWhereItWasOnScreen) {
    GameObject* left = Element("left", canvas, {-200, 0}, {300, 300});
    GameObject* right = Element("right", canvas, {200, 0}, {300, 300});
    GameObject* icon = Element("icon", left, {10, 0}, {40, 40});
    Vector2 before = icon->GetComponent<RectTransform>()->screenCenter();
    icon->transform.SetParent(&right->transform);
    auto* rt = icon->GetComponent<RectTransform>();
    ExpectNear(rt->screenCenter(), before);
    // The icon's centre is at x = 540 - 200 + 10 = 350 and its new parent's at 740, so keeping its
    // place needs an anchored position of 350 - 740 = -390.
    ExpectNear(rt->anchoredPosition(), {-390, 0});
    // The next layout pass works from the new anchored position and must arrive at the same place.
    Frames(1);
    ExpectNear(rt->screenCenter(), before);
}

TEST_F(LayoutTest, AnElementScaledToNothingCoversNoPoint) {
    GameObject* popup = Element("popup", canvas, {0, 0}, {400, 400});
    popup->AddComponent<Image>();
    // With no width or height the point cannot be mapped back into the element, as that would
    // divide by zero. The point tested is the element's own centre, the one most likely to be
    // taken for a hit.
    popup->transform.localScale = {0, 0, 1};
    EXPECT_FALSE(popup->GetComponent<RectTransform>()->ContainsScreenPoint({540, 960}));
    EXPECT_EQ(UiRaycaster::Raycast({540, 960}), nullptr);
    // At half scale the 400 wide popup reaches 100 pixels to each side, so 99 is inside and 101 is
    // outside.
    popup->transform.localScale = {0.5f, 0.5f, 1};
    EXPECT_TRUE(popup->GetComponent<RectTransform>()->ContainsScreenPoint({540 + 99, 960}));
    EXPECT_FALSE(popup->GetComponent<RectTransform>()->ContainsScreenPoint({540 + 101, 960}));
}

}  // namespace

// A pass set off only by objects moving between parents places again just the elements that
// moved; what it leaves must be exactly what a full pass gives, for every kind of move.
TEST_F(LayoutTest, APassAfterMovesBetweenParentsGivesWhatAFullPassGives) {
    struct Scene {
        GameObject *wide, *narrow, *bar, *icon, *group, *groupItem, *coin;
        Transform* world;  // an object of the world, outside every canvas
    };
    struct Case {
        const char* what;
        void (*move)(const Scene&);
    };
    const Case cases[] = {
        {"an element under a parent of another size",
         [](const Scene& s) { s.bar->transform.SetParent(&s.narrow->transform); }},
        {"a plain object holding elements under another element",
         [](const Scene& s) { s.group->transform.SetParent(&s.narrow->transform); }},
        {"an element and then its new parent",
         [](const Scene& s) {
             s.icon->transform.SetParent(&s.bar->transform, false);
             s.bar->transform.SetParent(&s.narrow->transform);
         }},
        {"an element away and back within the frame",
         [](const Scene& s) {
             s.bar->transform.SetParent(&s.narrow->transform);
             // The bar ends under the parent it started with, so comparing parents before and
             // after would show no move, yet its numbers must still be right.
             s.bar->transform.SetParent(&s.wide->transform);
         }},
        {"an object of the world, while an element was moved through its transform",
         [](const Scene& s) {
             // The coin keeps its parent and is moved only through its transform. The pass is set
             // off by the other object, which belongs to no canvas, and must not lose the coin's
             // move.
             s.coin->transform.localPosition += Vector3(12.5f, -7.25f, 0);
             s.world->SetParent(nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.wide = Element("wide", canvas, {-100, 50}, {600, 400});
        s.narrow = Element("narrow", canvas, {150, -300}, {200, 120}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1});
        s.bar = Element("bar", s.wide, {5, -10}, {-20, 30}, {0, 1}, {1, 1}, {0.5f, 1});
        s.icon = Element("icon", s.bar, {3, 0}, {16, 16}, {1, 0.5f}, {1, 0.5f});
        s.group = engine.CreateGameObject("group", &s.wide->transform);
        s.group->transform.localPosition = {40, 20, 0};
        s.groupItem = Element("groupItem", s.group, {-8, 4}, {30, 10}, {0, 0}, {1, 1});
        s.coin = Element("coin", s.wide, {0, 0}, {50, 50}, {0.25f, 0.75f}, {0.25f, 0.75f});
        GameObject* worldParent = engine.CreateGameObject("mine");
        s.world = &engine.CreateGameObject("ore", &worldParent->transform)->transform;
        // Settles the new scene first, so that the next pass has only the case's own moves to deal
        // with.
        Frames(1);

        c.move(s);
        Frames(1);
        // Each of these is asked for its RectTransform below, so the list holds only objects made
        // by Element; the plain group and the world objects are left out.
        const std::vector<GameObject*> elements{s.wide, s.narrow, s.bar, s.icon, s.groupItem, s.coin};
        // Takes 13 numbers from each element: three for the local position, two for the anchored
        // position and four for each of the two rectangles. An error in any of these forms shows
        // up, not only one on screen.
        auto numbers = [&] {
            std::vector<float> out;
            for (GameObject* e : elements) {
                auto* rt = e->GetComponent<RectTransform>();
                const Vector3 local = e->transform.localPosition;
                const Rect r = rt->rect();
                const Vector2 anchored = rt->anchoredPosition();
                const Rect screen = rt->screenRect();
                for (float f : {local.x, local.y, local.z, anchored.x, anchored.y, r.x, r.y, r.width, r.height,
                                screen.x, screen.y, screen.width, screen.height})
                    out.push_back(f);
            }
            return out;
        };
        // Must be taken before the layout is invalidated, as the full pass that follows overwrites
        // the transforms.
        const std::vector<float> afterMoves = numbers();
        RectTransform::InvalidateLayout();
        Frames(1);
        // Compared without a tolerance: both passes have to arrive at exactly the same floats, so
        // a small drift from a different order of sums fails too.
        EXPECT_EQ(afterMoves, numbers());
    }
}

// An element's rectangle is kept between questions and asked for again without a frame between:
// every change it follows must be seen at once, also one made by writing a canvas's field.
TEST_F(LayoutTest, ARectangleFollowsEveryChangeAboveItAtOnce) {
    auto* c = canvas->GetComponent<Canvas>();
    GameObject* box = Element("box", canvas, {0, 0}, {300, 200});
    // The panel is 100 x 50 smaller than the canvas and the row another 20 x 10 smaller than the
    // panel, so the row starts at 1080 - 120 = 960 by 1920 - 60 = 1860. Its size thus depends on
    // everything above it.
    GameObject* panel = Element("panel", canvas, {0, 0}, {-100, -50}, {0, 0}, {1, 1});
    GameObject* row = Element("row", panel, {0, 0}, {-20, -10}, {0, 0}, {1, 1});
    auto* rt = row->GetComponent<RectTransform>();
    struct Case {
        const char* what;
        // Most changes capture locals by reference, which a plain function pointer could not hold.
        std::function<void()> change;
        Vector2 size;
    };
    // The changes add up, so the order of the rows matters: the smaller screen and the resized
    // panel stay in force for the rows after them. Sizes are in canvas units, which is why halving
    // the screen alone leaves 960 x 1860.
    const Case cases[] = {
        {"as authored", [] {}, {960, 1860}},
        {"the canvas's reference halved",
         [&] {
             // The scale becomes 2 and the canvas is 540 x 960 units, leaving 540 - 120 = 420 by
             // 960 - 60 = 900.
             c->referenceResolution = {540, 960};
         },
         {420, 900}},
        {"the canvas matched to a height that differs",
         [&] {
             // 1920 / 960 again gives a scale of 2, now taken from the height, so the row keeps
             // the size it had.
             c->referenceResolution = {1080, 960};
             c->matchWidthOrHeight = 1.0f;
         },
         {420, 900}},
        {"the canvas back as authored",
         [&] {
             c->referenceResolution = {1080, 1920};
             c->matchWidthOrHeight = 0.0f;
         },
         {960, 1860}},
        {"a smaller screen", [] { Screen::SetSize(540, 960); }, {960, 1860}},
        {"the parent resized",
         [&] {
             // The width is now 1080 - 200 - 20 = 860. Under the 300 x 200 box in the last row the
             // same panel leaves 300 - 220 = 80 by 200 - 60 = 140.
             panel->GetComponent<RectTransform>()->SetSizeDelta({-200, -50});
         },
         {860, 1860}},
        {"the parent moved through its transform",
         [&] { panel->transform.localPosition += Vector3(25, 25, 0); },
         {860, 1860}},
        {"the parent under an element of its own size",
         [&] { panel->transform.SetParent(&box->transform); },
         {80, 140}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        (void)rt->rect();  // kept before the change
        k.change();
        // Asked with no frame in between, so a rectangle kept from before the change fails here.
        // The second check, after a frame, makes sure the layout pass agrees.
        ExpectNear(rt->rect().size(), k.size);
        Frames(1);
        ExpectNear(rt->rect().size(), k.size);
    }
}
