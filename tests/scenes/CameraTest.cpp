// The touch camera in the shipped gameplay scene, driven by scripted fingers: what counts as a
// drag, the sideways turn, the pinch within the world's limits, and controls that keep their
// fingers to themselves.
#include "SimSession.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using namespace strata;
using namespace strata::test;
using Json = nlohmann::json;

namespace {

constexpr double kFrame = 1.0 / 30.0;  // the session's default frame rate
constexpr float kWidth = 1080.0f;      // the headless screen
// What a drag counts as: more than 2.5 % of the screen width in one frame.
constexpr float kThreshold = 0.025f * kWidth;

struct Finger {
    int id;
    float x, y;
    const char* phase;
};

class CameraTest : public ::testing::Test {
protected:
    // Into play, with the camera on its rig. World_0: field of view 25 to 60, rig 25 down to -2.3.
    void Play(Json options = Json::object()) {
        ASSERT_EQ(s.Launch(std::move(options))["ok"], true);
        Json met = s.Send(Json{
            {"cmd", "run_until"}, {"path", "CameraTouchScript._isLoadingDone"}, {"equals", true}, {"timeout", 15}});
        ASSERT_EQ(met["met"], true) << met.dump();
        Settle();
    }
    // The rig comes to rest where it is heading.
    void Settle() { s.Run(3.0); }

    // One frame with these fingers on the glass.
    void Frame(const std::vector<Finger>& fingers) {
        Json touches = Json::array();
        for (const Finger& f : fingers) touches.push_back({{"id", f.id}, {"x", f.x}, {"y", f.y}, {"phase", f.phase}});
        ASSERT_EQ(s.Send(Json{{"cmd", "touch"}, {"touches", touches}})["ok"], true);
        s.Run(frameSeconds);
    }
    void NoFingers() { s.Run(frameSeconds); }

    // One finger from (x, y), moved by (dx, dy) pixels in each of `frames` frames, then lifted.
    void Drag(float x, float y, float dx, float dy, int frames) {
        Frame({{0, x, y, "Began"}});
        for (int i = 1; i <= frames; ++i) Frame({{0, x + dx * i, y + dy * i, "Moved"}});
        Frame({{0, x + dx * frames, y + dy * frames, "Ended"}});
        NoFingers();
    }

    float Height() { return s.Get("CameraTouchScript.currentValue").get<float>(); }
    float Yaw() { return s.Get("CameraTouchScript._desiredRot").get<float>(); }
    float Fov() { return s.Get("CameraTouchScript._mainCamera.fieldOfView").get<float>(); }
    Json RigPosition() { return s.Get("/GamePlay/CameraRig.transform.position"); }
    Json CameraPosition() { return s.Get("/GamePlay/CameraRig/Main Camera.transform.position"); }

    // The screen point of a control the player can press: an active button if the screen has
    // one, else the top bar.
    Vector2 ControlPoint() {
        Engine& engine = *s.app().host().engine();
        for (Button* b : engine.FindObjectsOfType<Button>())
            if (b->IsInteractable())
                if (auto at = EventSystem::ScreenCenterOf(b->gameObject)) return *at;
        auto at = EventSystem::ScreenCenterOf(engine.FindObject("/GamePlay/Canvas/Hud"));
        EXPECT_TRUE(at.has_value()) << "the gameplay screen has no control to press";
        return at.value_or(Vector2(0, 0));
    }
    bool OverUi() {
        return s.Send(Json{{"cmd", "call"}, {"path", "GameManager.IsPointerOverUi"}})["value"].get<bool>();
    }

    SimSession s;
    double frameSeconds = kFrame;
};

// ---- Drags ----

struct DragCase {
    const char* name;
    float dx, dy;  // pixels per frame
};

TEST_F(CameraTest, ASlowDragNeverMovesOrTurnsTheCamera) {
    Play();
    const float slow = kThreshold - 2.0f;
    const float diagonal = slow / std::sqrt(2.0f) - 0.5f;
    for (const DragCase& c : {DragCase{"up", 0, slow}, DragCase{"down", 0, -slow}, DragCase{"right", slow, 0},
                              DragCase{"left", -slow, 0}, DragCase{"diagonal", diagonal, diagonal}}) {
        SCOPED_TRACE(c.name);
        const float height = Height(), yaw = Yaw();
        const Json rig = RigPosition(), camera = CameraPosition();
        Drag(540, 700, c.dx, c.dy, 30);
        Settle();
        EXPECT_EQ(Height(), height);
        EXPECT_EQ(Yaw(), yaw);
        EXPECT_EQ(RigPosition(), rig);
        EXPECT_EQ(CameraPosition(), camera);
    }
}

TEST_F(CameraTest, EachFrameOfAFastDragStepsTheRigByOneFrameOfSpeed) {
    Play();
    const float dt = static_cast<float>(kFrame);
    const float height = Height();
    // The finger going up the screen lowers the rig, 20 units per second of counting frames.
    Drag(540, 700, 0, 60, 10);
    EXPECT_NEAR(Height(), height - 10 * 20 * dt, 1e-3);
    // However far the finger goes in a frame, the step is the same.
    Drag(540, 700, 0, 200, 2);
    EXPECT_NEAR(Height(), height - 12 * 20 * dt, 1e-3);
    Settle();
    EXPECT_NEAR(RigPosition()[1].get<float>(), Height(), 0.05);

    // Sideways turns at 60 degrees per second of counting frames; equal movement both ways turns too.
    const float yaw = Yaw();
    Drag(300, 900, 60, 0, 5);
    EXPECT_NEAR(Yaw(), yaw + 5 * 60 * dt, 1e-3);
    Drag(800, 900, -60, 0, 5);
    EXPECT_NEAR(Yaw(), yaw, 1e-3);
    const float h = Height();
    Drag(300, 700, 40, 40, 3);
    EXPECT_NEAR(Yaw(), yaw + 3 * 60 * dt, 1e-3);
    EXPECT_EQ(Height(), h);
}

TEST_F(CameraTest, TheRigStopsWithinOneFrameStepOfItsLimits) {
    Play();
    const float dt = static_cast<float>(kFrame);
    const float upper = s.Get("CameraTouchScript.cameraUpperLimit").get<float>();
    const float lower = s.Get("CameraTouchScript.cameraLowerLimit").get<float>();
    EXPECT_EQ(upper, 25.0f);
    EXPECT_EQ(lower, -2.3f);
    // Down to the bottom of the mine and beyond: the step that passes the limit is the last.
    for (int i = 0; i < 3; ++i) Drag(540, 550, 0, 32, 25);
    EXPECT_LE(Height(), lower);
    EXPECT_GT(Height(), lower - 20 * dt);
    // And back up past the top.
    for (int i = 0; i < 3; ++i) Drag(540, 1350, 0, -32, 25);
    EXPECT_GE(Height(), upper);
    EXPECT_LT(Height(), upper + 20 * dt);
}

TEST_F(CameraTest, ADragThatStartsOnAControlDoesNothingAndHoldsTheRig) {
    Play();
    const Vector2 control = ControlPoint();
    Frame({{0, control.x, control.y, "Began"}});
    ASSERT_TRUE(OverUi()) << "the finger should rest on a control at (" << control.x << ", " << control.y << ")";
    // Send the rig on its way down, then keep the finger resting on the control: no smoothing.
    ASSERT_EQ(s.Send(Json{{"cmd", "set"}, {"path", "CameraTouchScript.currentValue"}, {"value", 15}})["ok"], true);
    const Json held = RigPosition();
    for (int i = 0; i < 10; ++i) Frame({{0, control.x, control.y, "Stationary"}});
    EXPECT_EQ(RigPosition(), held);

    // Sliding off the control, fast, both ways: the drag stays the control's.
    const float yaw = Yaw();
    for (int i = 1; i <= 15; ++i) Frame({{0, control.x + 45.0f * i, control.y - 45.0f * i, "Moved"}});
    Frame({{0, control.x + 675.0f, control.y - 675.0f, "Ended"}});
    NoFingers();
    EXPECT_EQ(Yaw(), yaw);
    EXPECT_EQ(Height(), 15.0f);
    // Lifted, the rig goes on to where it was heading, and the next drag on the mine counts.
    Settle();
    EXPECT_NEAR(RigPosition()[1].get<float>(), 15.0f, 0.05);
    Drag(300, 900, 60, 0, 3);
    EXPECT_NEAR(Yaw(), yaw + 3 * 60 * static_cast<float>(kFrame), 1e-3);
}

TEST_F(CameraTest, ThreeFingersEndADragSampleOnlyAfterTheSingleFingerLifted) {
    Play();
    // Finger down: a sample is armed, and three fingers leave it so.
    Frame({{0, 540, 900, "Began"}});
    EXPECT_EQ(s.Get("CameraTouchScript._mIsSwiping"), true);
    Frame({{0, 540, 900, "Stationary"}, {1, 300, 900, "Began"}, {2, 700, 900, "Began"}});
    EXPECT_EQ(s.Get("CameraTouchScript._mIsSwiping"), true);
    Frame({{0, 540, 900, "Ended"}, {1, 300, 900, "Ended"}, {2, 700, 900, "Ended"}});
    NoFingers();

    // A single finger that lifted: the next three fingers end its sample.
    Frame({{0, 540, 900, "Began"}});
    Frame({{0, 540, 900, "Ended"}});
    EXPECT_EQ(s.Get("CameraTouchScript._mIsSwiping"), true);
    const float height = Height(), yaw = Yaw();
    Frame({{0, 540, 900, "Began"}, {1, 300, 900, "Began"}, {2, 700, 900, "Began"}});
    EXPECT_EQ(s.Get("CameraTouchScript._mIsSwiping"), false);
    EXPECT_EQ(Height(), height);
    EXPECT_EQ(Yaw(), yaw);
}

// ---- Pinch ----

TEST_F(CameraTest, APinchZoomsWithinTheWorldsLimits) {
    Play();
    EXPECT_EQ(Fov(), 60.0f) << "the world zooms fully out";
    const float dt = static_cast<float>(kFrame);
    // Fingers spreading 40 pixels a frame zoom in by 40 x 0.5 degrees per second.
    auto pinch = [&](float gap, float spreadPerFrame, int frames) {
        Frame({{1, 540 - gap / 2, 900, "Began"}, {2, 540 + gap / 2, 900, "Began"}});
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            gap += spreadPerFrame;
            Frame({{1, 540 - gap / 2, 900, "Moved"}, {2, 540 + gap / 2, 900, "Moved"}});
            seen.push_back(Fov());
        }
        Frame({{1, 540 - gap / 2, 900, "Ended"}, {2, 540 + gap / 2, 900, "Ended"}});
        NoFingers();
        return seen;
    };
    EXPECT_NEAR(pinch(100, 40, 5).back(), 60.0f - 5 * 40 * 0.5f * dt, 1e-3);
    std::vector<float> seen;
    for (int i = 0; i < 3; ++i)
        for (float fov : pinch(100, 40, 20)) seen.push_back(fov);
    for (float fov : seen) EXPECT_GE(fov, 25.0f);
    EXPECT_EQ(seen.back(), 25.0f);
    seen.clear();
    for (int i = 0; i < 3; ++i)
        for (float fov : pinch(900, -40, 20)) seen.push_back(fov);
    for (float fov : seen) EXPECT_LE(fov, 60.0f);
    EXPECT_EQ(seen.back(), 60.0f);
    // Zooming leaves the rig alone.
    EXPECT_EQ(Height(), 25.0f);
}

TEST(CameraPinchTest, TheSameFingerMovementZoomsLessAtAHigherFrameRate) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        SimSession s;
        ASSERT_EQ(s.Launch(Json{{"frame_rate", fps}})["ok"], true);
        ASSERT_EQ(s.Send(Json{{"cmd", "run_until"},
                              {"path", "CameraTouchScript._isLoadingDone"},
                              {"equals", true},
                              {"timeout", 15}})["met"],
                  true);
        auto frame = [&](float gap, const char* phase) {
            Json touches = {{{"id", 1}, {"x", 540 - gap / 2}, {"y", 900}, {"phase", phase}},
                            {{"id", 2}, {"x", 540 + gap / 2}, {"y", 900}, {"phase", phase}}};
            s.Send(Json{{"cmd", "touch"}, {"touches", touches}});
            s.Run(1.0 / fps);
        };
        frame(200, "Began");
        const float before = s.Get("CameraTouchScript._mainCamera.fieldOfView").get<float>();
        frame(240, "Moved");
        EXPECT_NEAR(before - s.Get("CameraTouchScript._mainCamera.fieldOfView").get<float>(), 40 * 0.5f / fps, 1e-3);
    }
}

}  // namespace
