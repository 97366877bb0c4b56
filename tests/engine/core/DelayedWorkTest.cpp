/*
 * Tests work that a component puts off until later: coroutines that wait for game time, real time,
 * a frame or a condition, and operations invoked by name after a delay. Worker notes its progress
 * in `steps` and counts Tick calls in `ticks`; a test starts some work, drives frames by hand
 * through the fixture and compares those records. Frames last 1/30 s and run whole, so Run covers
 * at least the time asked for.
 */
#include "EngineFixture.h"

#include "engine/core/Time.h"

using namespace strata;
using namespace strata::test;

namespace {

class Worker : public Component {
public:
    int ticks = 0;
    std::vector<std::string> steps;
    void Tick() { ++ticks; }

    Routine GameWait(double s) {
        steps.push_back("begin");
        co_await WaitForSeconds(s);
        steps.push_back("game");
    }
    Routine RealWait(double s) {
        co_await WaitForSecondsRealtime(s);
        steps.push_back("real");
    }
    Routine Frames() {
        steps.push_back("f0");
        co_await NextFrame{};
        steps.push_back("f1");
        co_await NextFrame{};
        steps.push_back("f2");
    }
    Routine Child() {
        co_await WaitForSeconds(0.5);
        steps.push_back("child");
    }
    Routine Parent() {
        co_await Child();
        steps.push_back("parent");
    }
    // The condition reads the member `ticks` when it is checked, so a test ends the wait by
    // setting that field from outside.
    Routine UntilTicks(int n) {
        co_await WaitUntil{[this, n] { return ticks >= n; }};
        steps.push_back("until");
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

// Runs during static initialization, so Invoke can find "Tick" by name in the tests. The unnamed
// namespace keeps this type and object apart from their namesakes in other test files.
struct Registration {
    Registration() { Registrar<Worker>("Worker").Operation("Tick", &Worker::Tick); }
} g_registration;

class DelayedWorkTest : public EngineTest {
protected:
    Worker* Make() { return engine.CreateGameObject("w")->AddComponent<Worker>(); }
};

TEST_F(DelayedWorkTest, TimeScaleZeroStopsGameTimeWaitsButNotRealTimeWaits) {
    Worker* w = Make();
    w->StartCoroutine(w->GameWait(1.0));
    w->StartCoroutine(w->RealWait(1.0));
    engine.SetTimeScale(0.0);
    Run(2.0);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"begin", "real"}));
    EXPECT_EQ(engine.time(), 0.0);
    engine.SetTimeScale(1.0);
    // 31 frames, about 1.033 s, so the one-second wait is passed without depending on how thirty
    // additions of 1/30 round.
    Run(1.01);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"begin", "real", "game"}));
}

TEST_F(DelayedWorkTest, RoutinesResumeOncePerFrameAndNestedOnesFinishFirst) {
    Worker* w = Make();
    w->StartCoroutine(w->Frames());
    EXPECT_EQ(w->steps, (std::vector<std::string>{"f0"}));  // runs at once up to the first wait
    Frames(1);
    EXPECT_EQ(w->steps.back(), "f1");
    Frames(1);
    EXPECT_EQ(w->steps.back(), "f2");

    w->steps.clear();
    w->StartCoroutine(w->Parent());
    Run(0.4);
    EXPECT_TRUE(w->steps.empty());
    // 12 frames gave 0.4 s and 6 more make 0.6 s, which takes the child past its 0.5 s wait; the
    // parent goes on in the same frame.
    Run(0.2);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(DelayedWorkTest, RoutinesStopWhenTheObjectIsDeactivatedOrDestroyedButNotWhenDisabled) {
    Worker* w = Make();
    w->StartCoroutine(w->GameWait(0.5));
    w->SetEnabled(false);
    Run(0.6);
    EXPECT_EQ(w->steps.back(), "game");  // a disabled component's routine goes on

    w->SetEnabled(true);
    w->steps.clear();
    w->StartCoroutine(w->GameWait(0.5));
    w->gameObject->SetActive(false);
    // Reactivating before any frame runs shows that deactivation ends the routine for good and
    // does not merely pause it.
    w->gameObject->SetActive(true);
    Run(1.0);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(engine.scheduler().RunningRoutineCount(), 0u);

    w->StartCoroutine(w->GameWait(0.5));
    engine.Destroy(w->gameObject);
    Run(1.0);
    // The worker is gone by now, so the scheduler is asked instead of `w`.
    EXPECT_EQ(engine.scheduler().RunningRoutineCount(), 0u);
}

TEST_F(DelayedWorkTest, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
    Worker* w = Make();
    w->gameObject->SetActive(false);
    // Id 0 means refused. Not even "f0" is written, so calling Frames() only creates the routine
    // and runs none of its body.
    EXPECT_EQ(w->StartCoroutine(w->Frames()), 0u);
    EXPECT_TRUE(w->steps.empty());
    EXPECT_TRUE(log->Contains("A routine could not be started because the object 'w' is inactive"));
}

TEST_F(DelayedWorkTest, WaitUntilAndFailingRoutines) {
    Worker* w = Make();
    w->StartCoroutine(w->UntilTicks(2));
    w->StartCoroutine(w->Throws());
    // The first frame makes Throws fail; the other routine must survive that and keep waiting, as
    // `ticks` is still 0.
    Frames(2);
    EXPECT_TRUE(w->steps.empty());
    w->ticks = 2;
    Frames(1);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"until"}));
    EXPECT_TRUE(log->Contains("A routine of Worker failed: boom"));
}

TEST_F(DelayedWorkTest, InvokesFireInGameTimeKeepFiringWhileDisabledAndDieWithTheComponent) {
    Worker* w = Make();
    w->Invoke("Tick", 1.0f);
    w->InvokeRepeating("Tick", 2.0f, 0.5f);
    EXPECT_TRUE(w->IsInvoking("Tick"));
    Run(0.99);
    EXPECT_EQ(w->ticks, 0);
    Run(0.05);
    EXPECT_EQ(w->ticks, 1);
    w->SetEnabled(false);
    Run(1.0);  // t = 2.04: the repeating one fired once
    EXPECT_EQ(w->ticks, 2);
    Run(1.0);  // t = 3.04: 2.5 and 3.0
    EXPECT_EQ(w->ticks, 4);
    // Only the repeating call is left to cancel, as the single one fired at 1.0.
    w->CancelInvoke("Tick");
    EXPECT_FALSE(w->IsInvoking("Tick"));
    Run(1.0);
    EXPECT_EQ(w->ticks, 4);

    w->InvokeRepeating("Tick", 0.1f, 0.1f);
    engine.Destroy(w->gameObject);
    Run(1.0);  // no crash, nothing fires on freed memory
    EXPECT_EQ(engine.ResolvePath("/Untitled/w"), nullptr);
}

TEST_F(DelayedWorkTest, InvokeOfAnUnknownOperationIsLogged) {
    Worker* w = Make();
    w->Invoke("Nope", 0.1f);
    // No frame has run yet: the name is looked up when Invoke is called, and nothing is queued.
    EXPECT_TRUE(log->Contains("Invoke: Worker has no operation 'Nope'"));
    EXPECT_FALSE(w->IsInvoking("Nope"));
}

TEST_F(DelayedWorkTest, InvokesStopWithTimeScaleZero) {
    Worker* w = Make();
    w->Invoke("Tick", 0.5f);
    engine.SetTimeScale(0.0);
    Run(2.0);
    EXPECT_EQ(w->ticks, 0);
    engine.SetTimeScale(1.0);
    Run(0.55);
    EXPECT_EQ(w->ticks, 1);
}

}  // namespace
