/*
 * Plays small JSON state machines frame by frame and checks which state the animator is in, how
 * far its clip has run, and which events and log lines came out. The fixture puts controllers into
 * in-memory content, and a test builds an object that names one of them, changes parameters, speed
 * or controller, steps time and reads the result. A state change shows only after the next frame,
 * so a step must come between a write and its check. The expected numbers rest on the order within
 * a frame: transitions are decided first, then the current state advances by the whole frame.
 */
#include "tests/engine/core/EngineFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>

using namespace strata;
using namespace strata::test;

namespace {

// Stands in for the miner: records the animation events it receives.
class EventLog : public Component {
public:
    // Names in order of arrival, so a test can check the sequence as well as the counts.
    std::vector<std::string> calls;
    void AxeMoveDown() { calls.push_back("AxeMoveDown"); }
    void SpawnParticle() { calls.push_back("SpawnParticle"); }
    void AxeMoveUp() { calls.push_back("AxeMoveUp"); }
    void End() { calls.push_back("End"); }
    int Count(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }
};

// The global below runs this constructor before main, so both component types can be found by name
// when a test builds a definition. The operation names must match the "function" strings in the
// controller, as those are how an event finds its method.
struct Registration {
    Registration() {
        RegisterAnimTypes();
        Registrar<EventLog>("EventLog")
            .Operation("AxeMoveDown", &EventLog::AxeMoveDown)
            .Operation("SpawnParticle", &EventLog::SpawnParticle)
            .Operation("AxeMoveUp", &EventLog::AxeMoveUp)
            .Operation("End", &EventLog::End);
    }
} g_registration;

// Several details here carry tests. Work lists its events out of time order, 0.7 before 0.45. Two
// transitions leave Walk on the same condition, so only their order decides between them. Pull
// does not loop, and its event time equals its length.
const char* kMiner = R"({
  "parameters": {"Pull": false, "Working": false, "WorkFinish": false},
  "defaultState": "Walk",
  "states": [{"name": "Walk", "length": 0.8, "loop": true},
             {"name": "Work", "length": 1.0, "loop": true,
              "events": [{"time": 0.7, "function": "AxeMoveUp"}, {"time": 0.45, "function": "AxeMoveDown"},
                         {"time": 0.5, "function": "SpawnParticle"}]},
             {"name": "Pull", "length": 0.5, "loop": false, "events": [{"time": 0.5, "function": "End"}]}],
  "transitions": [{"from": "Walk", "to": "Work", "conditions": [{"parameter": "Working", "value": true}]},
                  {"from": "Walk", "to": "Pull", "conditions": [{"parameter": "Working", "value": true}]},
                  {"from": "Any", "to": "Pull", "conditions": [{"parameter": "Pull", "value": true}]},
                  {"from": "Any", "to": "Walk", "conditions": [{"parameter": "WorkFinish", "value": true}], "exitTime": null}]
})";

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        content.files["anim/Miner.json"] = kMiner;
        // Worker is the same controller starting in Work. The searched text includes the comma and
        // the line break, 8 characters in all, so it matches the defaultState line and not the
        // state named Walk, which is followed by a space. If that line is reformatted, find
        // returns npos and replace throws.
        content.files["anim/Worker.json"] =
            std::string(kMiner).replace(std::string(kMiner).find("\"Walk\",\n"), 8, "\"Work\",\n");
    }
    // An object built as a scene file would build it, so the animator wakes with its controller set.
    Animator* Make(const std::string& controller, EventLog** events = nullptr, float speed = 1.0f) {
        nlohmann::json def = {{"name", "miner"},
                              {"components",
                               {{{"type", "EventLog"}},
                                {{"type", "Animator"}, {"fields", {{"controller", controller}, {"speed", speed}}}}}}};
        GameObject* go = engine.InstantiateDefinition(def, nullptr);
        // The log component is in every object built here, so events have a receiver even when the
        // caller does not ask for it.
        if (events) *events = go->GetComponent<EventLog>();
        return go->GetComponent<Animator>();
    }
};

TEST_F(AnimatorTest, ParametersDriveTransitionsAndTheNewStateStartsAtZero) {
    Animator* a = Make("Miner");
    EXPECT_EQ(a->currentState(), "Walk");
    EXPECT_FALSE(a->GetBool("Working"));
    Frames(3, 0.1);
    EXPECT_NEAR(a->normalizedTime(), 0.3 / 0.8, 1e-6);

    // Both transitions out of Walk hold; the first one in the file wins.
    a->SetBool("Working", true);
    // The frame that takes the transition also plays the new state: Work is 1.0 long, so one frame
    // of 0.1 leaves it at 0.1, with nothing carried over from Walk's 0.3.
    Frames(1, 0.1);
    EXPECT_EQ(a->currentState(), "Work");
    EXPECT_NEAR(a->normalizedTime(), 0.1, 1e-6);

    // Working has to be cleared too, or Walk would leave for Work again on the following frame.
    a->SetBool("Working", false);
    a->SetBool("WorkFinish", true);
    Frames(1, 0.1);
    EXPECT_EQ(a->currentState(), "Walk");
    // From Any, the state that already plays is not entered again, so it keeps its time.
    Frames(4, 0.1);
    EXPECT_EQ(a->currentState(), "Walk");
    // One frame on entry and four more make 0.5 of 0.8. Entering Walk again on each frame, while
    // WorkFinish stays true, would hold it at 0.1 / 0.8.
    EXPECT_NEAR(a->normalizedTime(), 0.5 / 0.8, 1e-6);
}

TEST_F(AnimatorTest, NonLoopingStatesStopAtTheirEndAndFireTheLastEventOnce) {
    EventLog* events = nullptr;
    Animator* a = Make("Miner", &events);
    a->SetBool("Pull", true);
    Frames(1, 0.1);
    a->SetBool("Pull", false);
    // With the parameters all false nothing leads out of Pull. These 3 seconds are six times its
    // length of 0.5, so a state that wrapped round would fire End again and again.
    Frames(30, 0.1);
    EXPECT_EQ(a->currentState(), "Pull");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1.0f);
    EXPECT_EQ(events->Count("End"), 1);
}

// Work is 1.0 long, so the expected count is speed times seconds: 2.5 * 10 gives 25 passes, and
// each event fires once in a pass.
struct EventCase {
    float speed;
    double seconds;
    double frame;
    int expectedPerEvent;
};

TEST_F(AnimatorTest, EventsFireOncePerPassInTimeOrder) {
    const std::vector<EventCase> cases = {
        {1.0f, 10.0, 1.0 / 30.0, 10},
        {2.5f, 10.0, 1.0 / 60.0, 25},
        {0.5f, 10.0, 1.0 / 30.0, 5},
        {10.0f, 1.0, 0.25, 10},  // two and a half loops in each frame
    };
    for (const auto& c : cases) {
        EventLog* events = nullptr;
        Animator* a = Make("Worker", &events, c.speed);
        // Starting in Work means the passes count from time zero, with no transition frame to
        // allow for.
        ASSERT_EQ(a->currentState(), "Work");
        Run(c.seconds, c.frame);
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        EXPECT_EQ(events->Count("AxeMoveDown"), c.expectedPerEvent);
        EXPECT_EQ(events->Count("SpawnParticle"), c.expectedPerEvent);
        EXPECT_EQ(events->Count("AxeMoveUp"), c.expectedPerEvent);
        // The order is by time, 0.45, 0.5, 0.7, not by place in the file. It must also hold across
        // loop ends inside one frame: at speed 10 the first frame runs from 0 to 2.5 loops.
        for (std::size_t i = 0; i < events->calls.size(); ++i) {
            static const char* order[] = {"AxeMoveDown", "SpawnParticle", "AxeMoveUp"};
            ASSERT_EQ(events->calls[i], order[i % 3]) << "call " << i;
        }
        Destroy(a->gameObject);
        // A frame of no length lets the engine step after the Destroy without moving time on.
        Frames(1, 0.0);
    }
}

TEST_F(AnimatorTest, SpeedZeroFreezesAndSpeedMayChangeEveryFrame) {
    EventLog* events = nullptr;
    Animator* a = Make("Worker", &events, 0.0f);
    Frames(20, 0.1);
    // Compared exactly, since a speed of zero must add nothing at all.
    EXPECT_EQ(a->normalizedTime(), 0.0f);
    EXPECT_TRUE(events->calls.empty());
    // Five of the ten frames run at speed 2 and add 0.2 each, which makes exactly one pass of 1.0.
    // The frames between add nothing, so each event is due once.
    for (int i = 0; i < 10; ++i) {
        a->speed = i % 2 == 0 ? 2.0f : 0.0f;
        Frames(1, 0.1);
    }
    EXPECT_NEAR(a->normalizedTime(), 1.0, 1e-6);
    EXPECT_EQ(events->calls, (std::vector<std::string>{"AxeMoveDown", "SpawnParticle", "AxeMoveUp"}));
}

TEST_F(AnimatorTest, AMissingControllerIsLoggedOnceAndLeavesAnEmptyAnimator) {
    Animator* a = Make("Nope");
    // Two animators share the missing name and both run for several frames, so a repeated load, by
    // the second one or by a later frame, would show as a second error.
    Animator* b = Make("Nope");
    Frames(5, 0.1);
    EXPECT_EQ(a->currentState(), "");
    EXPECT_EQ(b->normalizedTime(), 0.0f);
    auto lines = log->Since(0);
    long errors = std::count_if(lines.begin(), lines.end(), [](const LogLine& l) {
        return l.level == LogLevel::Error &&
               l.text == "Animator controller 'anim/Nope.json' could not be loaded: the file does not exist";
    });
    EXPECT_EQ(errors, 1);
}

TEST_F(AnimatorTest, MalformedControllersSayWhatIsWrong) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"states\": [", "anim/Bad0.json' could not be loaded: the file is not valid JSON"},
        {R"({"states": []})", "anim/Bad1.json' could not be loaded: \"states\" must be a non-empty array"},
        {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "B"}]})",
         "anim/Bad2.json' could not be loaded: transitions[0].to: no state 'B'"},
        {R"({"states": [{"name": "A", "length": 0}]})",
         "anim/Bad3.json' could not be loaded: states[0].length must be a positive number"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The file name comes from the case's index and the expected text contains the same
        // number, so a case that is added or moved needs its BadN to match its position.
        std::string name = "Bad" + std::to_string(i);
        content.files["anim/" + name + ".json"] = cases[i].first;
        Animator* a = Make(name);
        Frames(1, 0.1);
        EXPECT_EQ(a->currentState(), "");
        EXPECT_TRUE(log->Contains("Animator controller '" + cases[i].second)) << cases[i].second;
    }
}

TEST_F(AnimatorTest, ParametersSpeedAndControllerAreRegisteredFields) {
    nlohmann::json def = {
        {"name", "m"},
        {"components",
         {{{"type", "Animator"},
           {"fields", {{"controller", "Miner"}, {"speed", 1.5}, {"parameters", {{"Working", true}}}}}}}}};
    GameObject* go = engine.InstantiateDefinition(def, nullptr);
    Animator* a = go->GetComponent<Animator>();
    const TypeInfo* type = TypeRegistry::Instance().Find("Animator");
    ASSERT_NE(type, nullptr);
    // The definition sets only Working, yet the field reads back all three: written values are
    // laid over the controller's defaults rather than replacing the set.
    EXPECT_EQ(type->FindField("parameters")->get(*a),
              (nlohmann::json{{"Pull", false}, {"WorkFinish", false}, {"Working", true}}));
    EXPECT_EQ(type->FindField("speed")->get(*a), 1.5);
    EXPECT_EQ(type->FindField("controller")->get(*a), "Miner");
    // Values given in the definition drive transitions just as SetBool does.
    Frames(1, 0.1);
    EXPECT_EQ(a->currentState(), "Work");
}

// The controller's name is looked at when it is written, not every frame: each way of writing it
// must load the new controller on the next frame, and writing the loaded name again (or changing
// it and back before a frame) must not start the animator over.
TEST_F(AnimatorTest, AChangedControllerLoadsOnTheNextFrameWhicheverWayItIsWritten) {
    const TypeInfo* type = TypeRegistry::Instance().Find("Animator");
    ASSERT_NE(type, nullptr);
    using Write = void (*)(Animator&, const TypeInfo&, const std::string&);
    // The lambdas capture nothing, so they convert to the plain function pointer, and both ways of
    // writing go through the same steps below.
    const std::pair<const char*, Write> writes[] = {
        {"the setter", [](Animator& a, const TypeInfo&, const std::string& name) { a.SetController(name); }},
        {"the reflected field",
         [](Animator& a, const TypeInfo& t, const std::string& name) {
             EXPECT_EQ(t.FindField("controller")->set(a, name, GlobalResolver()), "");
         }},
    };
    for (const auto& [how, write] : writes) {
        SCOPED_TRACE(how);
        Animator* a = Make("Miner");
        Frames(2, 0.1);
        ASSERT_EQ(a->currentState(), "Walk");
        write(*a, *type, "Worker");  // its first state is Work
        // The field gives the new name at once, while the state follows only on the next frame.
        EXPECT_EQ(type->FindField("controller")->get(*a), "Worker");
        Frames(1, 0.1);
        EXPECT_EQ(a->currentState(), "Work");
        EXPECT_NEAR(a->normalizedTime(), 0.1, 1e-6);
        // The clip times show whether the animator started over: 0.1 after loading, 0.2 after the
        // same name is written again, 0.3 after a change away and back. A restart would put it
        // back at 0.1.
        write(*a, *type, "Worker");
        Frames(1, 0.1);
        EXPECT_NEAR(a->normalizedTime(), 0.2, 1e-6);
        write(*a, *type, "Miner");
        write(*a, *type, "Worker");
        Frames(1, 0.1);
        EXPECT_NEAR(a->normalizedTime(), 0.3, 1e-6);
        // This change lasts until the frame, so Miner does load, and Walk starts at zero and plays
        // 0.1 of its 0.8.
        write(*a, *type, "Miner");
        Frames(1, 0.1);
        EXPECT_EQ(a->currentState(), "Walk");
        EXPECT_NEAR(a->normalizedTime(), 0.1 / 0.8, 1e-6);
        write(*a, *type, "");
        Frames(1, 0.1);
        EXPECT_EQ(a->currentState(), "");
    }
}

// The transitions' conditions are worked out once per change of the parameters: every way of
// changing them (SetBool, the reflected field as the driver writes it) must be seen on the next
// frame.
TEST_F(AnimatorTest, EveryChangeOfTheParametersIsSeenOnTheNextFrame) {
    Animator* a = Make("Miner");
    const TypeInfo* type = TypeRegistry::Instance().Find("Animator");
    ASSERT_NE(type, nullptr);
    Frames(2, 0.1);
    ASSERT_EQ(a->currentState(), "Walk");

    // Written through the field, as a QA script's set of Animator.parameters does.
    EXPECT_EQ(type->FindField("parameters")
                  ->set(*a, {{"Pull", true}, {"Working", false}, {"WorkFinish", false}}, GlobalResolver()),
              "");
    Frames(1, 0.1);
    EXPECT_EQ(a->currentState(), "Pull");

    // Back and forth within one frame counts as no change; a real change after it does.
    a->SetBool("Pull", false);
    // Pull was cleared just above, so once WorkFinish stays true the way to Walk is the only
    // transition that holds.
    a->SetBool("WorkFinish", true);
    a->SetBool("WorkFinish", false);
    Frames(1, 0.1);
    EXPECT_EQ(a->currentState(), "Pull");
    a->SetBool("WorkFinish", true);
    Frames(1, 0.1);
    EXPECT_EQ(a->currentState(), "Walk");
}

// A transition with an exit time is taken on the first frame whose clip time has reached it while
// its conditions hold, never before, and one without an exit time listed after it does not wait.
TEST_F(AnimatorTest, AnExitTimeHoldsATransitionBackUntilTheClipReachesIt) {
    // There is no defaultState, so the first state listed, A, is where it starts. The exit time of
    // 0.45 lies between two steps of 0.1, so rounding in the summed time cannot shift the frame on
    // which it is reached.
    content.files["anim/Timed.json"] = R"({
      "parameters": {"Go": false, "Now": false},
      "states": [{"name": "A", "length": 1.0, "loop": true}, {"name": "B", "length": 1.0, "loop": true},
                 {"name": "C", "length": 1.0, "loop": true}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go", "value": true}], "exitTime": 0.45},
                      {"from": "A", "to": "C", "conditions": [{"parameter": "Now", "value": true}]}]
    })";
    struct Step {
        std::vector<std::pair<const char*, bool>> set;  // before the frames
        int frames;
        const char* state;  // after them
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // A frame compares the exit time with the clip time it starts from. Held from the start, the
    // fifth frame begins at 0.4 and stays in A, and the sixth begins at 0.5 and goes to B. After
    // 12 frames the time is 1.2, only 0.2 into the second loop, yet the transition is taken at
    // once: the total time counts, not the place in the loop.
    const Case cases[] = {
        {"held from the start", {{{{"Go", true}}, 5, "A"}, {{}, 1, "B"}}},
        {"set once the exit time is past", {{{}, 8, "A"}, {{{"Go", true}}, 1, "B"}}},
        {"set past a whole loop", {{{}, 12, "A"}, {{{"Go", true}}, 1, "B"}}},
        {"cleared before the exit time",
         {{{{"Go", true}}, 3, "A"}, {{{"Go", false}}, 5, "A"}, {{{"Go", true}}, 1, "B"}}},
        {"a later transition without one", {{{{"Go", true}, {"Now", true}}, 1, "C"}}},
        {"the later one set after waiting", {{{{"Go", true}}, 2, "A"}, {{{"Now", true}}, 1, "C"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own animator, because the frame counts assume a clip that starts at
        // zero.
        Animator* a = Make("Timed");
        for (const Step& step : c.steps) {
            // A step's parameters are written before its frames and stay set in later steps until
            // a step changes them.
            for (const auto& [name, value] : step.set) a->SetBool(name, value);
            Frames(step.frames, 0.1);
            EXPECT_EQ(a->currentState(), step.state);
        }
    }
}

}  // namespace
