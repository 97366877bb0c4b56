#include "UiFixture.h"

#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

using namespace strata;
using namespace strata::test;

namespace {

// A 600 x 800 window in the middle of the screen (y from 560 to 1360) onto a 2000 high list
// that starts at the top: 1200 units of it are hidden.
class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        MakeEventSystem();
        GameObject* canvas = MakeCanvas();
        GameObject* view = Element("view", canvas, {0, 0}, {600, 800});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* viewport = Element("viewport", view, {0, 0}, {0, 0}, {0, 0}, {1, 1});
        viewport->AddComponent<Image>();
        viewport->AddComponent<Mask>()->showMaskGraphic = false;
        GameObject* list = Element("content", viewport, {0, 0}, {0, 2000}, {0, 1}, {1, 1}, {0.5f, 1});
        scroll->viewport = viewport->GetComponent<RectTransform>();
        scroll->content = list->GetComponent<RectTransform>();
        scroll->horizontal = false;
        content = list;
    }
    float position() const { return scroll->verticalNormalizedPosition(); }
    ScrollRect* scroll;
    GameObject* content;
};

TEST_F(ScrollRectTest, NormalisedPositionsPlaceTheContent) {
    EXPECT_FLOAT_EQ(position(), 1.0f);
    struct Case {
        float set, contentY;
    };
    for (Case c : {Case{0.0f, 1200.0f}, Case{0.5f, 600.0f}, Case{0.25f, 900.0f}, Case{1.0f, 0.0f}}) {
        scroll->SetVerticalNormalizedPosition(c.set);
        EXPECT_NEAR(scroll->content->anchoredPosition().y, c.contentY, 1e-3f) << c.set;
        EXPECT_NEAR(position(), c.set, 1e-5f);
    }
}

TEST_F(ScrollRectTest, ADragMovesTheContentWithTheFinger) {
    scroll->inertia = false;
    scroll->movementType = MovementType::Clamped;
    // Up by 100 per frame: the drag starts after the first step (past the threshold).
    Drag({540, 700}, {540, 1300}, 6);
    EXPECT_NEAR(position(), 1.0f - 500.0f / 1200.0f, 1e-4f);
    Frames(10);
    EXPECT_NEAR(position(), 1.0f - 500.0f / 1200.0f, 1e-4f);  // no glide without inertia
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEnds) {
    scroll->inertia = false;
    scroll->movementType = MovementType::Clamped;
    Drag({540, 1300}, {540, 600}, 7);  // pulling the top of the list down
    EXPECT_FLOAT_EQ(position(), 1.0f);
    Drag({540, 600}, {540, 1900}, 2);  // 650 up after the threshold, twice: past the bottom end
    EXPECT_NEAR(position(), 1.0f - 650.0f / 1200.0f, 1e-4f);
    Drag({540, 600}, {540, 1900}, 2);
    EXPECT_FLOAT_EQ(position(), 0.0f);
    scroll->SetVerticalNormalizedPosition(-2.0f);
    EXPECT_FLOAT_EQ(position(), 0.0f);
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastAnEndAndSpringsBack) {
    scroll->inertia = false;
    Drag({540, 1300}, {540, 1000}, 3);  // pulling the top down by 200 after the threshold
    float stretched = scroll->content->anchoredPosition().y;
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -200.0f);  // it gives less than the finger moved
    Run(1.0);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, AFlickGlidesOnAndSlowsToAStop) {
    Drag({540, 700}, {540, 940}, 6);  // 40 units a frame
    float released = position();
    EXPECT_LT(released, 1.0f);
    Frames(3);
    EXPECT_LT(position(), released);
    Run(6.0);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f);
    float stopped = position();
    EXPECT_GT(stopped, 0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(position(), stopped);
}

TEST_F(ScrollRectTest, DraggingTheListByAButtonScrollsInsteadOfClicking) {
    Button* item = MakeButton("item", content, {0, 800}, {500, 150});  // 200 below the list's top
    Vector2 at = *EventSystem::ScreenCenterOf(item->gameObject);
    scroll->inertia = false;
    Drag(at, at + Vector2(0, 300), 5);
    EXPECT_TRUE(clicks.empty());
    EXPECT_LT(position(), 1.0f);
    scroll->SetVerticalNormalizedPosition(1.0f);
    Press(item->gameObject);
    EXPECT_EQ(clicks, (std::vector<std::string>{"item"}));
}

TEST_F(ScrollRectTest, ItemsScrolledOutOfTheWindowTakeNoPress) {
    Button* hidden = MakeButton("hidden", content, {0, 40}, {500, 150});  // on screen, below the window
    Press(hidden->gameObject);
    EXPECT_TRUE(clicks.empty());
    scroll->viewport->GetComponent<Mask>()->SetEnabled(false);
    Press(hidden->gameObject);
    EXPECT_EQ(clicks, (std::vector<std::string>{"hidden"}));
}

}  // namespace
