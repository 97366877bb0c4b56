/*
 * Tests the order in which the engine calls components while scenes load, objects switch on and
 * off, frames run and things are destroyed, and also scene errors, autosave, fixed steps and calls
 * by name. The test components append "label:Callback" lines to one shared list, and a test acts,
 * drives frames and compares that list exactly. Calls() hands the list over and empties it, so a
 * comparison covers what happened since the previous Calls(), and a call whose result is ignored
 * throws away the noise of the setup.
 */
#include "EngineFixture.h"

#include <functional>
#include <limits>
#include <utility>

#include "engine/core/Time.h"

using namespace strata;
using namespace strata::test;

namespace {

// Global because components made from a scene file are created by type name and cannot be handed a
// list. Sharing one list also makes the order between different objects and classes visible.
std::vector<std::string> g_calls;

// Records every callback as "name:Callback".
class Recorder : public Component {
public:
    // The default shows up in tests that set no label, and one test relies on it to see that a bad
    // value in a scene file was not applied.
    std::string label = "r";
    bool deactivateInAwake = false;
    void Awake() override {
        g_calls.push_back(label + ":Awake");
        // Switches the object off between Awake and OnEnable, so the engine has to look at the
        // active state again after Awake returns.
        if (deactivateInAwake) gameObject->SetActive(false);
    }
    void OnEnable() override { g_calls.push_back(label + ":OnEnable"); }
    void Start() override { g_calls.push_back(label + ":Start"); }
    void Update() override { g_calls.push_back(label + ":Update"); }
    // Counted and not listed: a frame of 1/30 s holds one or two steps of 0.02 s, which would
    // clutter the exact call lists.
    void FixedUpdate() override { ++fixedSteps; }
    void OnDisable() override { g_calls.push_back(label + ":OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ":OnDestroy"); }
    void OnApplicationPause(bool p) override { g_calls.push_back(label + (p ? ":Pause" : ":Resume")); }
    void Ping() { g_calls.push_back(label + ":Ping"); }
    void Say(const std::string& what, int times) {
        for (int i = 0; i < times; ++i) g_calls.push_back(label + ":" + what);
    }
    int fixedSteps = 0;
};

// Has no callbacks, operations or fields. It sits next to other components to show that they are
// told apart and that it is left alone.
class Plain : public Component {};

// An Update that runs a piece of test code once, on the frame it is armed for.
class Switcher : public Component {
public:
    std::string label;
    std::function<void()> once;
    void Update() override {
        g_calls.push_back(label + ":Update");
        // `once` is emptied before the work runs, so the work cannot run again on a later frame,
        // and the local copy keeps the function alive while it runs.
        if (auto work = std::exchange(once, nullptr)) work();
    }
};

class Saver : public Component {
public:
    std::string label;
    void OnSaveState() override { g_calls.push_back(label + ":Save"); }
};

// The strings are what scene files and SendMessage use, so they must match the names in the JSON
// below. Switcher and Saver are left out because the tests add them only through AddComponent.
struct Registration {
    Registration() {
        Registrar<Recorder>("Recorder")
            .Field("label", &Recorder::label)
            .Field("deactivateInAwake", &Recorder::deactivateInAwake)
            .Operation("Ping", &Recorder::Ping)
            .Operation("Say", &Recorder::Say);
        Registrar<Plain>("Plain");
    }
} g_registration;

class LifecycleTest : public EngineTest {
protected:
    // The list outlives a single test, so lines that an earlier test left unread are dropped here.
    LifecycleTest() { g_calls.clear(); }
    // Puts a scene file into the in-memory content, and must run before the scene is loaded.
    // `objects` is the text of a JSON array and is pasted in unescaped: AddScene("A", "[]") stores
    // {"name":"A","objects":[]} as scenes/A.json.
    void AddScene(const std::string& name, const std::string& objects) {
        content.files["scenes/" + name + ".json"] = R"({"name":")" + name + R"(","objects":)" + objects + "}";
    }
    std::vector<std::string> Calls() {
        auto out = g_calls;
        g_calls.clear();
        return out;
    }
    // Works on its own copy of the list. The match is on the end of a line, so ":Update" drops the
    // updates of every label while "keep:Update" drops those of one object.
    static std::vector<std::string> Without(std::vector<std::string> calls, const std::string& suffix) {
        std::erase_if(calls, [&](const std::string& c) { return c.ends_with(suffix); });
        return calls;
    }
};

TEST_F(LifecycleTest, SceneLoadWakesInFileOrderThenStartsBeforeFirstUpdate) {
    AddScene("A", R"([
        {"name": "one", "components": [{"type": "Recorder", "fields": {"label": "1"}}],
         "children": [{"name": "child", "components": [{"type": "Recorder", "fields": {"label": "1c"}}]}]},
        {"name": "two", "components": [{"type": "Recorder", "fields": {"label": "2"}}]},
        {"name": "off", "active": false, "components": [{"type": "Recorder", "fields": {"label": "off"}}]}
    ])");
    engine.LoadScene("A");
    Frames(1);
    // Awake and OnEnable come as a pair for one component before the next one wakes, parents
    // before children. All Starts follow, then all Updates. The inactive object leaves no line at
    // all.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"1:Awake", "1:OnEnable", "1c:Awake", "1c:OnEnable", "2:Awake", "2:OnEnable",
                                        "1:Start", "1c:Start", "2:Start", "1:Update", "1c:Update", "2:Update"}));
    Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"1:Update", "1c:Update", "2:Update"}));

    // An inactive object wakes on its first activation only.
    GameObject* off = engine.ResolvePath("/A/off");
    ASSERT_NE(off, nullptr);
    off->SetActive(true);
    // No frame runs between SetActive and this check, so the callbacks happen inside the call.
    // Start is absent because it waits for a frame.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"off:Awake", "off:OnEnable"}));
    off->SetActive(false);
    off->SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"off:OnDisable", "off:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButIsNotEnabledOrStarted) {
    AddScene("A", R"([{"name": "o", "components": [{"type": "Recorder", "enabled": false}]}])");
    engine.LoadScene("A");
    Frames(2);
    // Two frames pass without a Start, which is held back until the component is first enabled and
    // then comes just before its first Update.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake"}));
    auto* r = engine.ResolvePath("/A/o")->GetComponent<Recorder>();
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:OnEnable", "r:Start", "r:Update"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRunsDisableThenDestroy) {
    GameObject* go = engine.CreateGameObject("x");
    auto* r = go->AddComponent<Recorder>();
    GameObject* child = engine.CreateGameObject("c", &go->transform);
    // AddComponent has already run Awake and OnEnable when it returns, so those two lines still
    // carry the default label "r"; "c" appears only from here on.
    child->AddComponent<Recorder>()->label = "c";
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Awake", "r:OnEnable"}));
    Frames(1);
    // Drops the Start and Update lines of the first frame.
    Calls();
    engine.Destroy(go);
    EXPECT_EQ(engine.ResolvePath("/Untitled/x"), go);  // still there until the frame ends
    // Destroy only queues the object: no callback runs until a frame ends.
    EXPECT_TRUE(Calls().empty());
    Frames(1);
    // The whole tree is disabled before any part of it gets OnDestroy, parent first in both
    // passes. Update lines are filtered out so that the check covers only the teardown.
    EXPECT_EQ(Without(Calls(), ":Update"),
              (std::vector<std::string>{"r:OnDisable", "c:OnDisable", "r:OnDestroy", "c:OnDestroy"}));
    EXPECT_EQ(engine.ResolvePath("/Untitled/x"), nullptr);
    (void)r;
}

// The end of a frame frees only what was destroyed: among objects that are left alone, a
// component alone, an object, or a component and then its own object in the same frame.
TEST_F(LifecycleTest, TheEndOfAFrameFreesWhatWasDestroyedAndKeepsEverythingElse) {
    struct Case {
        const char* what;
        bool component, object;  // what of the middle object is destroyed
    };
    const std::vector<Case> cases = {
        {"a component", true, false}, {"an object", false, true}, {"a component, then its object", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GameObject*> objects;
        std::vector<Recorder*> recorders;
        std::vector<Plain*> plains;
        // Three alike objects, of which only the middle one is touched: its neighbours on both
        // sides would show a removal that took the wrong entry.
        for (int i = 0; i < 3; ++i) {
            objects.push_back(engine.CreateGameObject("o" + std::to_string(i)));
            recorders.push_back(objects.back()->AddComponent<Recorder>());
            plains.push_back(objects.back()->AddComponent<Plain>());
        }
        // Never destroyed directly, so it shows whether children go with their object.
        GameObject* child = engine.CreateGameObject("child", &objects[1]->transform);
        Frames(1);
        if (c.component) engine.Destroy(recorders[1]);
        // In the third case the recorder is due to go twice, by itself and as part of its object,
        // and the end of the frame has to cope with both.
        if (c.object) engine.Destroy(objects[1]);
        Frames(1);
        for (int i : {0, 2}) {
            EXPECT_TRUE(engine.IsLive(objects[i]));
            EXPECT_TRUE(engine.IsLive(recorders[i]));
            EXPECT_EQ(objects[i]->components().size(), 2u);
        }
        // IsLive is asked about pointers whose objects may be gone, so nothing may be read through
        // them before it has answered.
        EXPECT_FALSE(engine.IsLive(recorders[1]));
        EXPECT_EQ(engine.IsLive(objects[1]), !c.object);
        EXPECT_EQ(engine.IsLive(plains[1]), !c.object);
        EXPECT_EQ(engine.IsLive(child), !c.object);
        // The middle object may only be dereferenced in the case where it survived; it must then
        // have kept Plain and lost Recorder.
        if (!c.object) {
            EXPECT_EQ(objects[1]->components().size(), 1u);
            EXPECT_EQ(objects[1]->GetComponent<Recorder>(), nullptr);
        }
        // Clears the objects for the next case, which reuses the same names. The middle one is
        // already gone in two of the three cases.
        for (GameObject* go : objects)
            if (engine.IsLive(go)) engine.Destroy(go);
        Frames(1);
        for (GameObject* go : objects) EXPECT_FALSE(engine.IsLive(go));
    }
}

TEST_F(LifecycleTest, AwakeThatDeactivatesItsObjectGetsNoEnable) {
    GameObject* go = engine.CreateGameObject("x");
    // The object must be inactive first. On an active one AddComponent would run Awake at once,
    // before the flag below could be set.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->deactivateInAwake = true;
    go->SetActive(true);
    // The nested SetActive(false) wins over the activation still in progress: there is no
    // OnEnable, and so no OnDisable either.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake"}));
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(LifecycleTest, HeldActivationWaitsUntilAllowedAndReplacesTheScene) {
    AddScene("First", R"([{"name": "a", "components": [{"type": "Recorder", "fields": {"label": "a"}}]},
                         {"name": "keep", "components": [{"type": "Recorder", "fields": {"label": "keep"}}]}])");
    AddScene("Second", R"([{"name": "b", "components": [{"type": "Recorder", "fields": {"label": "b"}}]}])");
    engine.LoadScene("First");
    Frames(1);
    // Moves the object into a scene of its own, which changes its path and lets it outlive the
    // switch to "Second".
    engine.DontDestroyOnLoad(engine.ResolvePath("/First/keep"));
    EXPECT_NE(engine.ResolvePath("/DontDestroyOnLoad/keep"), nullptr);

    auto op = engine.LoadSceneAsync("Second");
    // Has to be set before the next frame, or the load could finish and activate the scene.
    op->allowSceneActivation = false;
    bool completed = false;
    op->OnCompleted([&] { completed = true; });
    Frames(30);
    // Progress stops at 0.9 while activation is held, however many frames pass; the rest belongs
    // to the activation itself.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.activeScene()->name, "First");
    // Drops the updates of the thirty frames spent waiting.
    Calls();

    op->allowSceneActivation = true;
    // One frame does the whole switch: the old scene is torn down, the new one wakes, and its
    // objects get Start and Update.
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(engine.activeScene()->name, "Second");
    auto calls = Calls();
    std::vector<std::string> expected{"a:OnDisable", "a:OnDestroy", "b:Awake", "b:OnEnable",
                                      "keep:Update", "b:Start",     "b:Update"};
    // The outliving object runs its updates in its own scene; only check the order of the rest.
    EXPECT_EQ(Without(calls, "keep:Update"), Without(expected, "keep:Update"));
    EXPECT_NE(engine.ResolvePath("/DontDestroyOnLoad/keep"), nullptr);
    // The two are "Second" and the scene of the outliving object; "First" is no longer loaded.
    EXPECT_EQ(engine.loadedScenes().size(), 2u);
}

TEST_F(LifecycleTest, UnknownOrBrokenSceneIsLoggedAndPlayGoesOn) {
    AddScene("Ok", R"([{"name": "a", "components": [{"type": "Recorder"}]}])");
    content.files["scenes/Broken.json"] = "{ not json";
    engine.LoadScene("Ok");
    Frames(1);
    auto missing = engine.LoadSceneAsync("Nope");
    auto broken = engine.LoadSceneAsync("Broken");
    Frames(2);
    // A failed load is reported through its operation and the log, and the active scene stays as
    // it was.
    EXPECT_TRUE(missing->failed());
    EXPECT_TRUE(broken->failed());
    EXPECT_EQ(engine.activeScene()->name, "Ok");
    EXPECT_TRUE(log->Contains("Scene 'Nope' could not be loaded: no such scene file (scenes/Nope.json)"));
}

TEST_F(LifecycleTest, SceneFileProblemsAreSkippedWithALogLine) {
    AddScene(
        "A",
        R"([{"name": "a", "components": [{"type": "NoSuchType"}, {"type": "Recorder", "fields": {"label": 5, "nope": 1}}]}])");
    engine.LoadScene("A");
    Frames(1);
    auto* r = engine.ResolvePath("/A/a")->GetComponent<Recorder>();
    // The unknown type before it in the list does not keep the Recorder from being made.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->label, "r");  // the bad value left the default in place
    auto lines = log->Since(0);
    int errors = 0;
    // The comparison adds 1 for a matching line and 0 otherwise. The three errors are the unknown
    // type, the number given for a text field, and the unknown field "nope".
    for (auto& l : lines) errors += l.level == LogLevel::Error && l.text.starts_with("scenes/A.json: ");
    EXPECT_EQ(errors, 3);
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveComponentsOnly) {
    GameObject* a = engine.CreateGameObject("a");
    a->AddComponent<Recorder>()->label = "a";
    GameObject* b = engine.CreateGameObject("b");
    b->AddComponent<Recorder>()->label = "b";
    b->SetActive(false);
    // Drops the wake lines and also the OnDisable of "b". Its component is still enabled, but its
    // object is not active.
    Calls();
    engine.ApplicationPause(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a:Pause"}));
}

// The frame visits only the updates that can run, yet in list order and as if it checked each
// listed one at its turn: what an update turns on later in the list runs in the same frame, what
// it turns on earlier waits for the next, what it turns off or destroys later does not run, and
// what it adds waits for its Start.
TEST_F(LifecycleTest, UpdatesSwitchedByAnUpdateRunAtTheirTurn) {
    // Objects made one after another update in that order, so the labels a to d also give the
    // turns.
    auto make = [&](const std::string& label) {
        Switcher* s = engine.CreateGameObject(label)->AddComponent<Switcher>();
        s->label = label;
        return s;
    };
    Switcher* a = make("a");
    Switcher* b = make("b");
    Switcher* c = make("c");
    Switcher* d = make("d");
    // Gets the Starts out of the way, so that the cases begin with four components that are
    // already updating.
    engine.Frame(1.0 / 30.0);
    EXPECT_EQ(Without(Calls(), ":Save"), (std::vector<std::string>{"a:Update", "b:Update", "c:Update", "d:Update"}));

    struct Case {
        const char* what;
        std::function<void()> before;  // between frames
        Switcher* armed;
        std::function<void()> during;  // run by the armed update
        std::vector<std::string> frame, next;
    };
    // The cases share the four objects and build on each other, so their order matters: the first
    // leaves c off for the second to turn on, and the fourth destroys d, which is therefore
    // missing from the lists of the fifth.
    const std::vector<Case> cases = {
        {"a later one turned off",
         {},
         a,
         [&] { c->SetEnabled(false); },
         {"a:Update", "b:Update", "d:Update"},
         {"a:Update", "b:Update", "d:Update"}},
        {"a later one turned back on",
         {},
         b,
         [&] { c->SetEnabled(true); },
         {"a:Update", "b:Update", "c:Update", "d:Update"},
         {"a:Update", "b:Update", "c:Update", "d:Update"}},
        {"an earlier object deactivated and reactivated",
         [&] { a->gameObject->SetActive(false); },
         c,
         [&] { a->gameObject->SetActive(true); },
         {"b:Update", "c:Update", "d:Update"},
         {"a:Update", "b:Update", "c:Update", "d:Update"}},
        {"a later object destroyed",
         {},
         a,
         [&] { engine.DestroyImmediate(d->gameObject); },
         {"a:Update", "b:Update", "c:Update"},
         {"a:Update", "b:Update", "c:Update"}},
        {"a new one added",
         {},
         b,
         [&] { make("e"); },
         {"a:Update", "b:Update", "c:Update"},
         {"a:Update", "b:Update", "c:Update", "e:Update"}},
    };
    for (const Case& k : cases) {
        if (k.before) k.before();
        // The armed component must be active and enabled at this point, or its work would wait for
        // a later frame. In the third case c turns a back on after a's turn has passed, so a is
        // missing from that frame and returns in the next.
        k.armed->once = k.during;
        Calls();
        engine.Frame(1.0 / 30.0);
        EXPECT_EQ(Calls(), k.frame) << k.what;
        engine.Frame(1.0 / 30.0);
        EXPECT_EQ(Calls(), k.next) << k.what << " (the frame after)";
    }
}

// The autosave asks only the classes that write state, but in the order a walk over every object
// would: outliving objects first, parents before children, siblings and components in order,
// whatever order they were made or moved in.
TEST_F(LifecycleTest, AutosaveAsksSavingComponentsInHierarchyOrder) {
    // Plain goes in first, so the Saver is never the object's first component and the one before
    // it must be passed over.
    auto saver = [](GameObject* go, const std::string& label) {
        go->AddComponent<Plain>();
        go->AddComponent<Saver>()->label = label;
    };
    GameObject* root = engine.CreateGameObject("root");
    GameObject* late = engine.CreateGameObject("late", &root->transform);
    GameObject* child = engine.CreateGameObject("child", &root->transform);
    GameObject* first = engine.CreateGameObject("first");
    GameObject* grandchild = engine.CreateGameObject("grandchild", &child->transform);
    GameObject* hidden = engine.CreateGameObject("hidden", &root->transform);
    GameObject* kept = engine.CreateGameObject("kept");
    // Savers are added in an order unlike the hierarchy, grandchild before child before root, so
    // an engine that asked in order of creation would fail.
    saver(grandchild, "grandchild");
    saver(child, "child");
    saver(root, "root");
    saver(late, "late");
    saver(first, "first");
    saver(hidden, "hidden");
    saver(kept, "kept");
    child->AddComponent<Saver>()->label = "child2";
    Saver* off = root->AddComponent<Saver>();
    off->label = "root-disabled";
    // A disabled component on an active object is still asked to save, whereas the object switched
    // off below is not.
    off->SetEnabled(false);
    GameObject* gone = engine.CreateGameObject("gone", &child->transform);
    saver(gone, "gone");
    first->transform.SetParent(&root->transform, false);  // now root's last child
    late->transform.SetParent(nullptr, false);            // a root after root
    // The children of root were late, child, hidden. Adding first and removing late gives child,
    // hidden, first, and moving child to the end gives hidden, first, child. That is why first
    // saves before child and its descendants.
    root->transform.GetChild(0)->SetAsLastSibling();
    hidden->SetActive(false);
    engine.DontDestroyOnLoad(kept);
    engine.Destroy(gone);
    // The frame completes the destruction of "gone", so neither the walk nor the save meets it.
    engine.Frame(1.0 / 30.0);

    std::vector<std::string> walked;
    // The plain walk serves as the reference order. Passing false leaves out components on
    // inactive objects, so "hidden" is missing here too.
    engine.ForEachComponent(
        [&](Component& c) {
            if (auto* s = dynamic_cast<Saver*>(&c)) walked.push_back(s->label + ":Save");
        },
        false);
    Calls();
    engine.SaveState();
    const std::vector<std::string> asked = Calls();
    EXPECT_EQ(asked, walked);
    // Also spelled out in full, so a mistake shared by the walk and the save would still be
    // noticed.
    EXPECT_EQ(asked, (std::vector<std::string>{"kept:Save", "root:Save", "root-disabled:Save", "first:Save",
                                               "child:Save", "child2:Save", "grandchild:Save", "late:Save"}));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeWithCatchUpLimit) {
    GameObject* go = engine.CreateGameObject("x");
    auto* r = go->AddComponent<Recorder>();
    Frames(30);  // one second at 30 frames per second
    // 1 s / 0.02 s per step = 50.
    EXPECT_EQ(r->fixedSteps, 50);
    engine.Frame(5.0);  // a long hitch only catches up a third of a second
    // A third of a second holds 16 whole steps (0.333 / 0.02 = 16.7). Real time is not cut and
    // counts the full 5 s, which gives 6 s below.
    EXPECT_EQ(r->fixedSteps, 50 + 16);
    EXPECT_NEAR(engine.realtimeSinceStartup(), 6.0, 1e-9);
    engine.SetTimeScale(0.0);
    Frames(30);
    EXPECT_EQ(r->fixedSteps, 66);
}

TEST_F(LifecycleTest, AFrameOfScaledTimeIsHeldAtTheCatchUpLimitToo) {
    GameObject* go = engine.CreateGameObject("x");
    auto* r = go->AddComponent<Recorder>();
    struct Case {
        double scale;
        double held;  // the scale the engine keeps
    };
    // Above the maximum the scale is held there; what is not a number stops game time.
    const Case cases[] = {{1e12, Engine::kMaxTimeScale},
                          {100.0, 100.0},
                          {std::numeric_limits<double>::infinity(), 100.0},
                          {std::numeric_limits<double>::quiet_NaN(), 0.0},
                          {-3.0, 0.0}};
    for (const auto& c : cases) {
        engine.SetTimeScale(c.scale);
        EXPECT_EQ(engine.timeScale(), c.held) << c.scale;
    }
    // Unlimited, a frame of 1/30 s would advance game time by 3.33 s, ten times the third of a
    // second allowed.
    engine.SetTimeScale(100.0);
    // Several frames are needed to see the remainder carried over: 16 steps use 0.32 of 0.333 s,
    // and the 0.013 s left makes 0.347 s in the next frame, enough for 17.
    for (int frame = 0; frame < 5; ++frame) {
        double before = engine.time();
        int steps = r->fixedSteps;
        engine.Frame(1.0 / 30.0);
        EXPECT_LE(engine.time() - before, 1.0 / 3.0 + 1e-9);
        EXPECT_LE(r->fixedSteps - steps, 17);
        EXPECT_GE(r->fixedSteps - steps, 16);
    }
    // Physics is never left further behind than one frame's catch-up.
    EXPECT_NEAR(engine.fixedTime(), engine.time(), 0.02 + 1e-9);
}

TEST_F(LifecycleTest, SendMessageCallsNamedOperationsWithArguments) {
    GameObject* go = engine.CreateGameObject("x");
    go->AddComponent<Recorder>();
    go->AddComponent<Plain>();
    Calls();
    // True as soon as one component has the operation, though Plain has none; "Missing" is found
    // on neither and gives false.
    EXPECT_TRUE(go->SendMessage("Ping"));
    // The array is matched to the parameters in order: "hi" is the text and 2 the count, hence two
    // "r:hi" lines.
    EXPECT_TRUE(go->SendMessage("Say", Json::array({"hi", 2})));
    EXPECT_FALSE(go->SendMessage("Missing"));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Ping", "r:hi", "r:hi"}));
    go->SendMessage("Say", Json::array({"hi", "two"}));  // bad argument: logged, nothing called
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
