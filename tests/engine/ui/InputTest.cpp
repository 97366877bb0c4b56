/*
 * Feeds touches, mouse samples and keys into a queue, runs frames, and checks what the static
 * Input calls then report. Each frame takes at most one queued entry, so a test has to run frames
 * after feeding before it reads anything. When the queue is empty the last state carries on:
 * fingers rest and keys stay held. The wheel pinch and the screen size are tested at the end
 * without the fixture, as they need no frames.
 */
#include "UiFixture.h"

#include "engine/input/Input.h"
#include "engine/input/InputTypes.h"
#include "engine/input/WheelPinch.h"

using namespace strata;
using namespace strata::test;

namespace {

class InputTest : public UiTest {
protected:
    // Queues one frame with a mouse sample and no touches or keys. Nothing of it shows in Input
    // until a frame has run.
    void FeedMouse(Vector2 at, bool button, Vector2 scroll = {0, 0}) {
        InputFrame frame;
        frame.mouse = MouseSample{at, button, scroll};
        InputFeed::Feed(frame);
    }
};

TEST_F(InputTest, BeganAndEndedAreSeenForExactlyOneFrame) {
    InputFeed::FeedTouches({Finger(3, {100, 200}, TouchPhase::Began)});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // GetTouch takes a place in the list, not a finger id: finger 3 is found at index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

    Frames(1);  // nothing new: the finger rests
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    ExpectNear(Input::GetTouch(0).deltaPosition, {0, 0});

    InputFeed::FeedTouches({Finger(3, {130, 260}, TouchPhase::Moved)});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The feed gives no movement of its own here; it is the new place less the old one, 130 - 100
    // = 30 and 260 - 200 = 60.
    ExpectNear(Input::GetTouch(0).deltaPosition, {30, 60});  // filled in from the last frame

    InputFeed::FeedTouches({Finger(3, {130, 260}, TouchPhase::Ended)});
    Frames(1);
    // A lifted finger is still counted in the frame that reports Ended, so that readers can see
    // it, and is dropped in the next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);  // out of range: a default touch
}

TEST_F(InputTest, QueuedFramesAreTakenOnePerFrameEvenWhenNobodyLooks) {
    // Idle frames with an empty queue come first, so the entries fed below must start with the
    // next frame and not be counted against the earlier ones.
    Frames(5);
    InputFeed::FeedTouches({Finger(0, {10, 10}, TouchPhase::Began)});
    InputFeed::FeedTouches({Finger(0, {20, 10}, TouchPhase::Moved)});
    InputFeed::FeedTouches({Finger(0, {20, 10}, TouchPhase::Ended)});
    EXPECT_EQ(InputFeed::QueuedFrames(), 3u);
    Frames(2);  // Began and Moved pass unseen
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Measured from the Began entry at x = 10, although no one read Input in that frame: 20 - 10 =
    // 10.
    ExpectNear(Input::GetTouch(0).deltaPosition, {10, 0});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(InputFeed::QueuedFrames(), 0u);
}

TEST_F(InputTest, AFingerLeftOutOfAFeedIsGone) {
    InputFeed::FeedTouches({Finger(0, {10, 10}, TouchPhase::Began), Finger(1, {50, 50}, TouchPhase::Began)});
    // Each feed lists every finger that is down. Finger 0 is missing here, so it goes without an
    // Ended of its own, and finger 1 moves up to index 0.
    InputFeed::FeedTouches({Finger(1, {50, 50}, TouchPhase::Stationary)});
    Frames(2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, ThePointerActsAsFingerZero) {
    struct Step {
        Vector2 at;
        bool button;
        int touches;
        TouchPhase phase;
        Vector2 delta;
        bool held, down, up;
    };
    // The rows run in order, and each is judged against the one before. In the fifth the button is
    // let go while the pointer moves from 140 to 150, so one frame carries both Ended and a delta
    // of 10.
    const Step steps[] = {
        {{100, 100}, false, 0, TouchPhase::Began, {0, 0}, false, false, false},
        {{100, 100}, true, 1, TouchPhase::Began, {0, 0}, true, true, false},
        {{140, 90}, true, 1, TouchPhase::Moved, {40, -10}, true, false, false},
        {{140, 90}, true, 1, TouchPhase::Stationary, {0, 0}, true, false, false},
        {{150, 90}, false, 1, TouchPhase::Ended, {10, 0}, false, false, true},
        {{150, 90}, false, 0, TouchPhase::Began, {0, 0}, false, false, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(i++));
        FeedMouse(s.at, s.button);
        Frames(1);
        ExpectNear(Input::mousePosition(), s.at);
        EXPECT_TRUE(Input::mousePresent());
        EXPECT_EQ(Input::GetMouseButton(0), s.held);
        EXPECT_EQ(Input::GetMouseButtonDown(0), s.down);
        EXPECT_EQ(Input::GetMouseButtonUp(0), s.up);
        ASSERT_EQ(Input::touchCount(), s.touches);
        // Without a touch there is no phase or delta to compare; the values in those rows only
        // fill the table.
        if (s.touches) {
            EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
            EXPECT_EQ(Input::GetTouch(0).phase, s.phase);
            ExpectNear(Input::GetTouch(0).deltaPosition, s.delta);
        }
    }
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, WithoutAPointerTheMouseFollowsTheFirstFinger) {
    InputFeed::FeedTouches({Finger(4, {300, 400}, TouchPhase::Began)});
    Frames(1);
    // The mouse calls answer from the finger even though no mouse is present, and the finger's id
    // of 4 makes no difference.
    EXPECT_FALSE(Input::mousePresent());
    ExpectNear(Input::mousePosition(), {300, 400});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Nothing new is fed, so the press is no longer fresh but the button is still held.
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    InputFeed::FeedTouches({Finger(4, {300, 400}, TouchPhase::Ended)});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, KeysGoDownForOneFrameAndUpWhenNoLongerHeld) {
    InputFrame frame;
    // Escape is given only as pressed and must count as held too. Space is given only as held, so
    // it must not count as freshly pressed.
    frame.keysDown = {KeyCode::Escape};
    frame.keysHeld = {KeyCode::Space};
    InputFeed::Feed(frame);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));  // still held: nothing said otherwise
    // An empty frame is not the same as feeding nothing: it says that no key is held, so both keys
    // go up. Escape was still held until now although it was fed only once.
    InputFeed::Feed(InputFrame{});
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(EnumName(KeyCode::F11), "F11");
    EXPECT_EQ(EnumFromName<TouchPhase>("Stationary"), TouchPhase::Stationary);
}

TEST_F(InputTest, ClearDropsQueuedAndHeldInput) {
    InputFeed::FeedTouches({Finger(0, {1, 1}, TouchPhase::Began)});
    Frames(1);
    // At this point one finger is down and its Ended is still waiting. Clear has to drop both at
    // once, with no frame run, and the next frame must not bring the Ended back.
    InputFeed::FeedTouches({Finger(0, {1, 1}, TouchPhase::Ended)});
    InputFeed::Clear();
    EXPECT_EQ(InputFeed::QueuedFrames(), 0u);
    EXPECT_EQ(Input::touchCount(), 0);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(WheelPinchTest, AWheelTurnIsAPinchAroundTheCursor) {
    struct Case {
        float wheel;
        float distanceAfter;
    };
    // Spread 200, 40 px per notch; turning far back never lets the fingers meet.
    const Case cases[] = {{1, 240}, {3, 320}, {-1, 160}, {0, 200}, {-50, 2}};
    Vector2 cursor{500, 700};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wheel);
        auto fingers = WheelPinch(cursor, c.wheel);
        // Position less delta is where each finger was before the turn. That spread has to be 200
        // for every wheel value, so that the change in distance comes from the turn alone.
        float before = glm::length((fingers[0].position - fingers[0].deltaPosition) -
                                   (fingers[1].position - fingers[1].deltaPosition));
        float after = glm::length(fingers[0].position - fingers[1].position);
        EXPECT_NEAR(before, 200.0f, 1e-3f);
        EXPECT_NEAR(after, c.distanceAfter, 1e-3f);
        // The midpoint stays on the cursor, so a zoom driven by these fingers is centred there.
        ExpectNear((fingers[0].position + fingers[1].position) * 0.5f, cursor);
        EXPECT_EQ(fingers[0].phase, TouchPhase::Moved);
        EXPECT_EQ(fingers[1].phase, TouchPhase::Moved);
        EXPECT_NE(fingers[0].fingerId, fingers[1].fingerId);
        EXPECT_NE(fingers[0].fingerId, 0);  // finger 0 is the pointer
    }
}

TEST(ScreenTest, KeepsTheLastRealSize) {
    Screen::SetSize(800, 600);
    // A size with a zero or negative side is ignored as a whole, so 800 x 600 survives both calls.
    Screen::SetSize(0, 600);
    Screen::SetSize(800, -1);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    // The size is held statically and outlives the test, so it is put back for whatever runs
    // afterwards in the same process.
    Screen::ResetToDefault();
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
}

}  // namespace
