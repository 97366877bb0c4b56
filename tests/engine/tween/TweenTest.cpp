/*
 * Runs tweens through whole engine frames and checks the values, callbacks and active count they
 * leave behind. A tween is made by a Tweens factory, configured through chained setters, and moved
 * on by each frame until it ends, is killed, or loses the object it is tied to. The tests cover
 * ease curves, delays, loops, killing, time scale, rotation, reuse of a finished look tween,
 * failing callbacks and reduced motion. With frames of 0.25 s, a one-second tween gives samples at
 * 0.25, 0.5, 0.75 and exactly its end. Tweens do not advance until Step is called, so setters
 * chained after creation take effect before the first sample.
 */
#include "tests/engine/core/EngineFixture.h"

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

#include <cmath>

using namespace strata;
using namespace strata::test;

namespace {

// An empty component, so that a tween can be tied to a component and outlive neither it nor depend
// on the whole object being destroyed.
class Holder : public Component {};

// The global instance runs this constructor during static initialisation, so Holder is registered
// before any test starts.
struct Registration {
    Registration() { Registrar<Holder>("TweenHolder"); }
} g_registration;

// Quarter-second frames keep every tween boundary on an exact sum.
constexpr double kStep = 0.25;

// Steps are counted in frames of kStep, so Step(4) is one second of unscaled time.
class TweenTest : public EngineTest {
protected:
    void Step(int frames = 1) { Frames(frames, kStep); }
    GameObject* Object(const char* name = "t") { return engine.CreateGameObject(name); }
};

// Start plus difference can miss the end by a rounding error, so the exact comparisons require the
// end value itself to be written in the last update. The frames run past the end, to 1.5 s, to
// show that completion is not repeated.
TEST_F(TweenTest, FinishesOnTheExactEndValuesAndCompletesOnce) {
    float f = -1.0f;
    int completions = 0;
    auto tf = Tweens::Float(0.1f, 0.7f, 1.0f, [&](float v) { f = v; });
    tf->SetEase(Ease::OutBounce).OnComplete([&] { ++completions; });
    GameObject* go = Object();
    go->transform.localPosition = {5, 5, 5};
    auto tm = Tweens::Move(&go->transform, {1.1f, -2.3f, 3.7f}, 0.75f);
    std::vector<int> ints;
    Tweens::Int(3, 17, 1.0f, [&](int v) { ints.push_back(v); })->SetEase(Ease::OutQuad);

    // At 0.75 s the move has just ended while the one-second float tween is still running.
    Step(3);
    EXPECT_TRUE(tf->IsActive());
    EXPECT_FALSE(tm->IsActive());
    EXPECT_EQ(go->transform.position(), Vector3(1.1f, -2.3f, 3.7f));
    Step(3);
    EXPECT_EQ(f, 0.7f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tf->IsActive());
    ASSERT_FALSE(ints.empty());
    EXPECT_EQ(ints.back(), 17);
    // OutQuad rises all the way, so the whole numbers may repeat but must not go back.
    EXPECT_TRUE(std::is_sorted(ints.begin(), ints.end()));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, IntTweensStepInWholeNumbersUpAndDown) {
    std::vector<int> seen;
    Tweens::Int(10, 0, 1.0f, [&](int v) { seen.push_back(v); })->SetEase(Ease::Linear);
    // Truncating would give 7 and 2 in place of 8 and 3.
    Step(4);
    EXPECT_EQ(seen, (std::vector<int>{8, 5, 3, 0}));  // 7.5 and 2.5 round away from zero
}

struct EaseCase {
    Ease ease;
    std::vector<float> atQuarters;  // values at 0.25, 0.5 and 0.75 of the way
};

TEST_F(TweenTest, EaseCurvesHaveTheirShapes) {
    const std::vector<EaseCase> cases = {
        {Ease::Linear, {0.25f, 0.5f, 0.75f}},
        {Ease::OutQuad, {0.4375f, 0.75f, 0.9375f}},
        {Ease::InQuad, {0.0625f, 0.25f, 0.5625f}},
        {Ease::OutBounce, {0.47265625f, 0.765625f, 0.97265625f}},
    };
    for (const auto& c : cases) {
        std::vector<float> seen;
        Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { seen.push_back(v); })->SetEase(c.ease);
        Step(4);
        // Four frames must give four calls: none when the tween is made, one in each frame. The
        // fixed indices below rely on it.
        ASSERT_EQ(seen.size(), 4u) << static_cast<int>(c.ease);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(seen[i], c.atQuarters[i], 1e-5f) << static_cast<int>(c.ease) << " @" << i;
        // Compared exactly, unlike the points on the way, which may differ by rounding.
        EXPECT_EQ(seen[3], 1.0f);
    }
}

TEST_F(TweenTest, OutQuadIsTheDefaultEase) {
    float v = 0;
    Tweens::Float(0.0f, 1.0f, 1.0f, [&](float x) { v = x; });
    Step(2);
    // Half way, OutQuad gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would be at 0.5.
    EXPECT_FLOAT_EQ(v, 0.75f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndShiftsTheEnd) {
    GameObject* go = Object();
    go->transform.localPosition = {0, 0, 0};
    auto t = Tweens::LocalMove(&go->transform, {4, 0, 0}, 1.0f);
    t->SetDelay(0.5f).SetEase(Ease::Linear);
    // The start value is read when the delay is over, not when the tween is made.
    go->transform.localPosition = {2, 0, 0};
    // Two frames use up the 0.5 s delay exactly, so the object has not moved yet.
    Step(2);
    EXPECT_EQ(go->transform.localPosition.x, 2.0f);
    Step(2);
    // Half way from 2 to 4. Had the start been read at creation, when x was 0, this would be 2.
    EXPECT_FLOAT_EQ(go->transform.localPosition.x, 3.0f);
    EXPECT_TRUE(t->IsActive());
    // Delay and duration add up, so the end comes at 1.5 s.
    Step(2);
    EXPECT_EQ(go->transform.localPosition.x, 4.0f);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, RestartLoopsRunFullCyclesThenCompleteOnce) {
    std::vector<float> seen;
    int completions = 0;
    auto t = Tweens::Float(0, 1, 1.0f, [&](float v) { seen.push_back(v); });
    t->SetEase(Ease::Linear).SetLoops(3, LoopType::Restart).OnComplete([&] { ++completions; });
    // Eleven frames are 2.75 s of the 3 s that three cycles take, one frame short of completion.
    Step(11);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(t->IsActive());
    EXPECT_FLOAT_EQ(seen[4], 0.25f);  // 1.25 s: a quarter into the second cycle
    // Elapsed counts within the current cycle: 2.75 s less two full cycles.
    EXPECT_FLOAT_EQ(t->Elapsed(), 0.75f);
    Step(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(seen.back(), 1.0f);
    Step(8);
    EXPECT_EQ(completions, 1);
}

// Each direction counts as one loop, so two loops are one trip there and back, and the final value
// is the start, 10, not the end. All samples are exact in binary, so the lists can be compared for
// equality.
TEST_F(TweenTest, YoyoLoopsComeBackAndEndAtTheStart) {
    std::vector<float> seen;
    int completions = 0;
    auto t = Tweens::Float(10, 20, 1.0f, [&](float v) { seen.push_back(v); });
    t->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
    Step(8);
    EXPECT_EQ(seen, (std::vector<float>{12.5f, 15, 17.5f, 20, 17.5f, 15, 12.5f, 10}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    float v = 0;
    bool completed = false;
    auto t = Tweens::Float(0, 1, 0.5f, [&](float x) { v = x; });
    t->SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { completed = true; });
    // 401 frames are 100.25 s, which is 200 cycles of 0.5 s and half of the next, hence the 0.5
    // below.
    Step(401);
    EXPECT_TRUE(t->IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(v, 0.5f);
    // A plain Kill stops the tween without running OnComplete.
    t->Kill();
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(completed);
}

// A target is matched by its address, so plain ints serve as keys. Two tweens share the key a and
// write the same variable; the kill must stop both, or va would go on changing.
TEST_F(TweenTest, KillByTargetLeavesOtherTargetsRunning) {
    int a = 0, b = 0;
    float va = 0, vb = 0;
    bool completedB = false;
    Tweens::Float(0, 1, 1, [&](float v) { va = v; })->SetTarget(&a);
    Tweens::Float(0, 1, 1, [&](float v) { va = v; })->SetTarget(&a);
    auto tb = Tweens::Float(0, 8, 1, [&](float v) { vb = v; });
    tb->SetTarget(&b).OnComplete([&] { completedB = true; });
    Step(1);
    // The result is the number of tweens killed.
    EXPECT_EQ(Tweens::Kill(&a), 2);
    float frozen = va;
    Step(1);
    EXPECT_EQ(va, frozen);
    EXPECT_TRUE(tb->IsActive());
    // With the second argument true the tween jumps to its end value and completes before it goes.
    EXPECT_EQ(Tweens::Kill(&b, true), 1);
    EXPECT_EQ(vb, 8.0f);
    EXPECT_TRUE(completedB);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(Tweens::Kill(&b), 0);
}

TEST_F(TweenTest, KillWithCompleteBeforeTheStartStillEndsOnTheEndValue) {
    GameObject* go = Object();
    auto t = Tweens::Scale(&go->transform, {2, 3, 4}, 1.0f);
    t->SetDelay(5);
    int completions = 0;
    t->OnComplete([&] { ++completions; });
    // The tween is still in its delay and has written nothing, yet it must land on the end value.
    // The second call finds it ended and must not complete it again.
    t->Kill(true);
    t->Kill(true);
    EXPECT_EQ(go->transform.localScale, Vector3(2, 3, 4));
    EXPECT_EQ(completions, 1);
}

// Covers three ties to the scene: a transform being animated, a linked object, and a component as
// target. Losing any of them drops the tween without running OnComplete, as the callback would
// speak for something that is gone.
TEST_F(TweenTest, DestroyedTargetsEndQuietly) {
    GameObject* moved = Object("moved");
    GameObject* linked = Object("linked");
    GameObject* holderObject = Object("holder");
    Holder* holder = holderObject->AddComponent<Holder>();
    int completions = 0, updates = 0;
    auto done = [&] { ++completions; };
    Tweens::Move(&moved->transform, {1, 0, 0}, 1.0f)->OnComplete(done);
    Tweens::Float(0, 1, 1, [&](float) { ++updates; })->SetLink(linked).OnComplete(done);
    Tweens::Float(0, 1, 1, [&](float) { ++updates; })->SetTarget(holder).OnComplete(done);
    Step(1);
    EXPECT_EQ(updates, 2);
    Destroy(moved);
    Destroy(linked);
    Destroy(holder);
    // Destruction waits for the end of the frame, so both float tweens update once more here,
    // taking updates from 2 to 4.
    Step(1);  // the objects go at the end of this frame
    Step(8);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // The component alone was destroyed, and that was enough to end its tween.
    EXPECT_FALSE(holderObject->IsDestroyed());
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensOnly) {
    float game = 0, real = 0;
    Tweens::Float(0, 1, 1, [&](float v) { game = v; })->SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time, so SetTimeScale does not touch it.
    Tweens::Float(0, 1, 1, [&](float v) { real = v; })->SetEase(Ease::Linear).SetUpdate(true);
    Step(1);
    Time::SetTimeScale(0);
    Step(2);
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.75f);
    // At half speed two frames add 0.25 s of game time, taking the first tween from 0.25 to 0.5.
    // The other has passed its one second and holds its end value.
    Time::SetTimeScale(0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(game, 0.5f);
    EXPECT_EQ(real, 1.0f);
}

TEST_F(TweenTest, TweensMadeInOnCompleteStartOnTheNextUpdate) {
    std::vector<float> second;
    // A null setter is allowed: the tween then serves as a timer for its callback.
    Tweens::Float(0, 1, 0.25f, nullptr)->OnComplete([&] {
        Tweens::Float(0, 1, 1, [&](float v) { second.push_back(v); })->SetEase(Ease::Linear);
    });
    Step(1);
    // The new tween is already counted as active but does not take part in the update that made
    // it; otherwise it would have a sample here.
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Step(1);
    EXPECT_EQ(second, (std::vector<float>{0.25f}));
}

// From 350 to 10 degrees the short way is 20 degrees through zero; the long way would stand near
// 180 at the half.
TEST_F(TweenTest, RotateTakesTheShortWayAndLookAtFacesThePoint) {
    GameObject* go = Object();
    go->transform.SetEulerAngles({0, 350, 0});
    Tweens::Rotate(&go->transform, {0, 10, 0}, 1.0f)->SetEase(Ease::Linear);
    Step(2);
    float yaw = go->transform.eulerAngles().y;
    // Rounding may leave the yaw just under 360 instead of at 0, so the distance to the nearer of
    // the two is measured.
    EXPECT_NEAR(std::min(yaw, 360.0f - yaw), 0.0f, 1e-3f);
    Step(2);
    EXPECT_NEAR(go->transform.eulerAngles().y, 10.0f, 1e-3f);

    GameObject* looker = Object("looker");
    looker->transform.localPosition = {1, 0, 1};
    // The point lies straight along x from the looker, so forward must end as (1, 0, 0).
    Tweens::LookAt(&looker->transform, {4, 0, 1}, 0.5f);
    Step(2);
    Vector3 f = looker->transform.forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    EXPECT_NEAR(f.z, 0.0f, 1e-5f);
}

// Turns one after another into one handle, as the miners turn at every point of their paths:
// the tween that ran the last turn runs the next one, and must turn the object exactly as a new
// tween would, whatever was set on it the last time.
TEST_F(TweenTest, ALookTweenRunAgainTurnsExactlyAsANewOne) {
    GameObject* fresh = Object("fresh");
    GameObject* reused = Object("reused");
    TweenPtr turn;
    // A plain pointer, used for identity: a second TweenPtr would count as another holder and
    // prevent the reuse being tested.
    const Tween* first = nullptr;
    int completions = 0;
    const std::vector<Vector3> points = {{0, 0, 5}, {5, 0, 5}, {5, 0, -3}, {-2, 1, 0}, {0, 0, 5}};
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        Tweens::LookAt(&fresh->transform, points[i], 0.5f)->SetEase(Ease::Linear);
        // This overload takes the handle by reference and either runs its tween again or puts a
        // new one in it.
        Tweens::LookAt(turn, &reused->transform, points[i], 0.5f);
        if (i == 0) first = turn.get();
        EXPECT_EQ(turn.get(), first) << "an ended turn nothing else holds is run again";
        turn->SetEase(Ease::Linear);
        // The turn lasts two frames; the third checks that both objects also stay put once it is
        // over.
        for (int frame = 0; frame < 3; ++frame) {
            Step(1);
            EXPECT_EQ(reused->transform.localRotation, fresh->transform.localRotation) << "frame " << frame;
        }
        EXPECT_FALSE(turn->IsActive());
        // Left on it for the next turn to forget.
        turn->SetDelay(1.0f).SetLoops(3).OnComplete([&] { ++completions; });
    }
    // A callback left on the handle after a turn must be gone when the same tween runs the next
    // one.
    EXPECT_EQ(completions, 0);

    // Held elsewhere as well, or still running: the next turn is a tween of its own.
    TweenPtr kept = turn;
    // Running the tween again would also change it for whoever holds the other handle, so a new
    // one is made.
    Tweens::LookAt(turn, &reused->transform, {1, 0, 0}, 0.5f);
    EXPECT_NE(turn.get(), first);
    const Tween* running = turn.get();
    // No frame has passed since the last call, so the turn in the handle is still active and may
    // not be taken over.
    Tweens::LookAt(turn, &reused->transform, {0, 0, 1}, 0.5f);
    EXPECT_NE(turn.get(), running);
    // Another kind of tween, or a turn of another object, in the handle: replaced.
    turn = Tweens::Scale(&reused->transform, {1, 1, 1}, 0.25f);
    // Two frames outlast the 0.25 s scale tween, so its kind is the reason it is replaced, not
    // that it is still running.
    Step(2);
    const Tween* scale = turn.get();
    Tweens::LookAt(turn, &reused->transform, {0, 0, 1}, 0.25f);
    EXPECT_NE(turn.get(), scale);
    Step(2);
    const Tween* look = turn.get();
    // This turn has ended too; what differs is the object it turned.
    Tweens::LookAt(turn, &fresh->transform, {0, 0, 1}, 0.25f);
    EXPECT_NE(turn.get(), look);
    EXPECT_EQ(turn->target(), &fresh->transform);
}

// The exception must stay inside the update: its text goes to the log, and the tween made after
// the failing one still reaches its end in the same frame.
TEST_F(TweenTest, AFailingCallbackIsLoggedAndOthersGoOn) {
    float other = 0;
    Tweens::Float(0, 1, 0.25f, nullptr)->OnComplete([] { throw std::runtime_error("broken"); });
    Tweens::Float(0, 1, 0.25f, [&](float v) { other = v; });
    Step(1);
    EXPECT_EQ(other, 1.0f);
    EXPECT_TRUE(log->Contains("Tween OnComplete failed: broken"));
}

}  // namespace

namespace {

// Under reduced motion nothing overshoots or bounces: each ease still arrives in the same time,
// on the same end value, and never passes it; smooth eases keep their own curve.
TEST_F(TweenTest, ReducedMotionArrivesWithoutOvershootOrBounceInTheSameTime) {
    // A static setting shared by all tweens, so it is switched off again below before the usual
    // OutBack is checked.
    Tweens::SetReducedMotion(true);
    EXPECT_TRUE(Tweens::ReducedMotion());
    for (Ease ease : {Ease::OutBack, Ease::OutBounce, Ease::OutElastic, Ease::Linear}) {
        SCOPED_TRACE(EnumName(ease));
        std::vector<float> seen;
        Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { seen.push_back(v); })->SetEase(ease);
        // One frame more than the tween needs: four samples show that it took the usual second and
        // was not called again afterwards.
        Step(5);
        ASSERT_EQ(seen.size(), 4u);
        // A bounce would show as a falling sample, and an overshoot as a value above 1.
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        EXPECT_LE(*std::max_element(seen.begin(), seen.end()), 1.0f);
        EXPECT_EQ(seen.back(), 1.0f);
        if (ease == Ease::Linear) {
            EXPECT_FLOAT_EQ(seen[0], 0.25f);
        }
    }
    Tweens::SetReducedMotion(false);
    // The highest value is kept because the last one is 1 with or without an overshoot.
    float peak = 0.0f;
    Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { peak = std::max(peak, v); })->SetEase(Ease::OutBack);
    Step(5);
    EXPECT_GT(peak, 1.0f) << "the usual OutBack overshoots";
}

}  // namespace
