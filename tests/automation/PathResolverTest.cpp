/*
 * Runs the path resolver directly against an engine with a loaded scene: reading, writing and
 * calling by path, and the errors for paths that do not work. The fixture also sets state shared
 * by the whole process, namely the current engine, the Prefs store and the Preferences instance,
 * and clears the last two afterwards. A refusal arrives as a PathError, whose kind separates a
 * wrong path from a value that is absent, and whose text is checked by a fragment. Writes are
 * mostly checked on the C++ objects themselves, so a mistake in reading cannot hide one in
 * writing.
 */
#include "SimFixture.h"

#include "apps/common/PreferenceSettings.h"
#include "automation/PathResolver.h"
#include "engine/core/Engine.h"
#include "game/economy/Preferences.h"

#include <limits>

using namespace strata;
using namespace strata::test;
using Json = nlohmann::json;

namespace {

// The resolver alone, on an engine that has loaded the test scene.
class PathResolverTest : public ::testing::Test {
protected:
    // The engine takes the address of the content while that is still empty. This works because
    // the scene file is added before LoadScene asks for it.
    PathResolverTest() : engine(EngineOptions{&content}) {
        RegisterTestComponents();
        engine.MakeCurrent();
        Prefs::SetStore(&store);
        // The Preferences instance outlives a single test, so it is dropped here and again in the
        // destructor. Otherwise the vip_bonus of 3 written by one test could show up in another
        // that expects 0.
        Preferences::ResetInstanceForTests();
        content.files["scenes/Launch.json"] = kLaunchScene;
        engine.LoadScene("Launch");
        // A frame of length zero brings Time.frameCount to 1, the value the read table expects,
        // without moving game time.
        engine.Frame(0.0);
    }
    ~PathResolverTest() override {
        Preferences::ResetInstanceForTests();
        // The store is a member of this fixture and is about to be destroyed, so the shared
        // pointer to it must not stay behind.
        Prefs::SetStore(nullptr);
    }
    // Gives the kind of error a read ends in. A read that succeeds fails the test through
    // ADD_FAILURE; the Invalid returned after that just completes the function, so a table row
    // expecting Invalid cannot pass by it.
    PathError::Kind FailureOf(const std::string& path) {
        try {
            paths.Get(path);
        } catch (const PathError& e) {
            return e.kind();
        }
        ADD_FAILURE() << "read '" << path << "'";
        return PathError::Kind::Invalid;
    }
    // An empty result means that the write went through. Callers search the result for a non-empty
    // fragment, so an accepted write fails their check.
    std::string SetFailure(const std::string& path, const Json& value) {
        try {
            paths.Set(path, value);
        } catch (const PathError& e) {
            return e.what();
        }
        return {};
    }

    // The order of these members matters: the engine is given the content's address, and the
    // resolver refers to the engine and the settings, so each is declared after what it uses.
    MemoryContentSource content;
    MemoryStore store;
    Engine engine;
    PreferenceSettings settings;
    PathResolver paths{engine, {}, &settings};
};

TEST_F(PathResolverTest, ReadsEveryKindOfRootAndStep) {
    struct Case {
        const char* path;
        Json expected;
    };
    // A type without an index means its first live component, and an index counts subtypes too, so
    // the SpecialProbe is also Probe[1]. References read as object paths, vectors as arrays and
    // enum values as names. Probe.speed is a float but must equal the double 0.1, which plain
    // widening to 0.10000000149 would not. Positions are world positions: World at (1, 2, 3) and a
    // child offset of (0, 1, 0) give (1, 3, 3).
    const Case cases[] = {
        {"Probe.label", "first"},
        {"Probe[1].label", "special"},  // a subtype counts as its base type
        {"Probe[2].label", "hidden"},   // an inactive object's components are live too
        {"Probe[3].label", "other"},
        {"SpecialProbe.extra", 1},
        {"Probe{label=other}.label", "other"},
        {"Probe{mood=Busy}.label", "hidden"},
        {"Probe{gameObject.name=Child}.label", "special"},
        {"Probe{label=\"special\"}.extra", 1},
        {"/Launch/World:Probe.label", "first"},
        {"/Launch/World/Layer.1:Probe.mood", "Busy"},
        {"/Launch/World/Layer.1.activeSelf", false},
        {"/Launch/World.name", "World"},
        {"/Launch/World.label", "first"},  // an object steps into the first component with the field
        {"Probe.speed", 0.1},
        {"Probe.offset", Json::array({1, 2, 3})},
        {"Probe.offset[1]", 2},
        {"Probe.numbers[2]", 3},
        {"Probe.table[World_0]", 5},
        {"Probe.table[\"World_0\"]", 5},
        {"Probe.money", Json{{"value", 1.5}, {"moneyPrefix", 1}}},
        {"Probe.money.value", 1.5},
        {"Probe.mood", "Calm"},
        {"Probe.target", "/Launch/World/Child"},
        {"Probe.target.name", "Child"},
        {"Probe.target:SpecialProbe.extra", 1},
        {"Probe.target.extra", 1},
        {"Probe.partner", "/Launch/Other"},
        {"Probe.partner.label", "other"},
        {"Probe.partner.gameObject.name", "Other"},
        {"Probe.targets", Json::array()},
        {"Probe._hidden", 7},
        {"Probe.enabled", true},
        {"Probe.gameObject.activeInHierarchy", true},
        {"Probe[2].gameObject.activeSelf", false},
        {"Probe[2].gameObject.activeInHierarchy", false},
        {"Probe.gameObject.tag", "Untagged"},
        {"Probe.transform.position", Json::array({1, 2, 3})},
        {"SpecialProbe.transform.position", Json::array({1, 3, 3})},
        {"SpecialProbe.transform.localPosition", Json::array({0, 1, 0})},
        {"SpecialProbe.transform.parent", "/Launch/World"},
        {"Probe.transform.localScale", Json::array({1, 1, 1})},
        {"Probe.transform.rotation", Json::array({0, 0, 0})},
        {"/Launch/Other.components", Json::array({"Probe", "Saver"})},
        {"Time.timeScale", 1},
        {"Time.frameCount", 1},
        {"Screen.width", 1080},
        {"Screen.height", 1920},
        {"Preferences.vip_bonus", 0},
        {"Preferences.offline_max_limit_hours", 1},
        {"Preferences.dailyRewardOrder", "3,5,2,1,4,0,6"},
    };
    // The exception is caught inside the loop, so one failing path is reported by name and the
    // rest of the table still runs.
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(paths.Get(c.path), c.expected) << c.path;
        } catch (const PathError& e) {
            ADD_FAILURE() << c.path << ": " << e.what();
        }
    }
}

TEST_F(PathResolverTest, TellsPathsThatCanNeverBeReadFromValuesNotThereYet) {
    struct Case {
        const char* path;
        PathError::Kind kind;
    };
    using K = PathError::Kind;
    // Invalid covers bad syntax and names that no type or root has. Missing covers a well-formed
    // path whose object, index, key or component is not there now: Probe[x] is Invalid, while
    // Probe[9] is Missing because the scene holds four. Likewise Saver.count names a field the
    // type lacks, but /Launch/World:Saver names a known type that this object does not carry. A
    // step into a plain text, as in Probe.label.x, counts as Missing as well.
    const Case cases[] = {
        {"Nope.x", K::Invalid},
        {"Probe.nope", K::Invalid},
        {"Probe:Nope", K::Invalid},
        {"Saver.count", K::Invalid},
        {"Preferences.nope", K::Invalid},
        {"Time.nope", K::Invalid},
        {"Screen.depth", K::Invalid},
        {"Probe.transform.size", K::Invalid},
        {"Probe[x]", K::Invalid},
        {"Probe[9]", K::Missing},
        {"Probe{label=zzz}", K::Missing},
        {"/Launch/Nobody:Probe", K::Missing},
        {"/Elsewhere/World.name", K::Missing},
        {"Probe.numbers[7]", K::Missing},
        {"Probe.table[World_9]", K::Missing},
        {"Probe.label.x", K::Missing},
        {"Probe.partner.target.name", K::Missing},
        {"/Launch/World:Saver", K::Missing},
    };
    for (const auto& c : cases) EXPECT_EQ(FailureOf(c.path), c.kind) << c.path;
}

// An app that hands the driver no settings: the Preferences root is refused as a path that can
// never be read, while every other root still answers.
TEST_F(PathResolverTest, AnAppWithoutSettingsRefusesThePreferencesRoot) {
    // Built from the engine alone, leaving out the settings that the fixture's own resolver gets.
    PathResolver bare{engine};
    for (const char* path : {"Preferences", "Preferences.vip_bonus"}) {
        try {
            bare.Get(path);
            ADD_FAILURE() << path << " was read";
        } catch (const PathError& e) {
            EXPECT_EQ(e.kind(), PathError::Kind::Invalid) << path;
        }
    }
    // Calls go through the same root, so they are refused too and do not reach the Preferences
    // instance.
    EXPECT_THROW(bare.Call("Preferences.Save", Json::array()), PathError);
    EXPECT_EQ(bare.Get("Probe.label"), "first");
}

TEST_F(PathResolverTest, WritesThroughTheFieldsSetterEvenForPartsOfAValue) {
    // The pointer is taken once, before the writes, and the checks below read the fields through
    // it without going back through a path.
    auto* probe = engine.ResolvePath("/Launch/World")->GetComponent<Probe>();
    paths.Set("Probe.count", 5);
    paths.Set("Probe.numbers[1]", 9);
    // Writing one element must keep its neighbours: offset goes from (1, 2, 3) to (1, 2, 7), and
    // numbers from 1, 2, 3 to 1, 9, 3.
    paths.Set("Probe.offset[2]", 7);
    paths.Set("Probe.table[World_0]", 8);
    paths.Set("Probe.mood", "EMPTY");
    paths.Set("Probe.money", Json{{"value", 2.5}, {"moneyPrefix", 2}});
    // A reference is written in the form it is read, as the path of an object.
    paths.Set("Probe.target", "/Launch/Other");
    paths.Set("Probe.transform.position", Json::array({5, 6, 7}));
    EXPECT_EQ(probe->count, 5);
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 9, 3}));
    EXPECT_EQ(probe->offset, Vector3(1, 2, 7));
    EXPECT_EQ(probe->table.at("World_0"), 8);
    EXPECT_EQ(probe->mood, Mood::EMPTY);
    EXPECT_EQ(probe->money.value, 2.5);
    EXPECT_EQ(probe->target, engine.ResolvePath("/Launch/Other"));
    EXPECT_EQ(paths.Get("Probe.target.label"), "other");
    // The child followed its parent: World now stands at (5, 6, 7), and the child's local offset
    // of (0, 1, 0) puts it at (5, 7, 7).
    EXPECT_EQ(paths.Get("SpecialProbe.transform.position"), Json::array({5, 7, 7}));

    paths.Set("/Launch/World.activeSelf", false);
    // The write switched off the parent alone, and the child became inactive in the hierarchy as a
    // result.
    EXPECT_FALSE(engine.ResolvePath("/Launch/World/Child")->activeInHierarchy());
    paths.Set("Time.timeScale", 2);
    EXPECT_EQ(engine.timeScale(), 2.0);
    paths.Set("Preferences.vip_bonus", 3);
    // The write must reach the shared instance that game code uses, not a copy held by the
    // settings object.
    EXPECT_EQ(Preferences::Instance().vip_bonus, 3);
}

TEST_F(PathResolverTest, RefusedWritesLeaveTheValueAsItWas) {
    auto* probe = engine.ResolvePath("/Launch/World")->GetComponent<Probe>();
    struct Case {
        const char* path;
        Json value;
        const char* says;
    };
    // The integer rows sit around the 32-bit limits. 4294967296 is 2 to the power 32 and would
    // wrap to 0, which is what count already holds, so the value check at the end would miss it
    // and the error text is what proves the refusal. 3e9 lies above 2147483647, and -1e39 lies
    // beyond a float's largest magnitude of about 3.4e38. In the offset row the message must also
    // name the failing element, [1].
    const Case cases[] = {
        {"Probe.mood", "Sleepy", "unknown member"},
        {"Probe.count", "five", "expected a number"},
        {"Probe.count", 1.5, "whole number"},
        {"Probe.numbers[0]", "x", "expected a number"},
        {"Probe.offset", Json::array({1, 2}), "array of 3"},
        {"Probe.target", "/Launch/Nobody", "no object"},
        {"Probe.gameObject.activeInHierarchy", true, "read-only"},
        {"Probe.transform.lossyScale", Json::array({1, 1, 1}), "read-only"},
        {"Time.time", 3, "read-only"},
        {"Time.timeScale", -1, "from 0"},
        {"Time.timeScale", 100.5, "from 0 to 100"},
        {"Time.timeScale", 1e12, "from 0 to 100"},
        {"Preferences.vip_bonus", 1.5, "whole number"},
        // Numbers the field cannot hold are refused, not wrapped or rounded to infinity.
        {"Probe.count", 4294967296LL, "from -2147483648 to 2147483647"},
        {"Probe.count", -4294967296LL, "from -2147483648 to 2147483647"},
        {"Probe.count", 18446744073709551615ULL, "from -2147483648 to 2147483647"},
        {"Probe.count", 3e9, "from -2147483648 to 2147483647"},
        {"Probe.count", 1e300, "from -2147483648 to 2147483647"},
        {"Probe.numbers[0]", 4294967296LL, "from -2147483648"},
        {"Probe.speed", 1e300, "within"},
        {"Probe.speed", -1e39, "within"},
        {"Probe.offset", Json::array({1, 1e300, 3}), "[1]: expected a number within"},
        {"Probe.mood", 4294967296LL, "whole number from"},
    };
    for (const auto& c : cases) {
        std::string error = SetFailure(c.path, c.value);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
    }
    // Checked after the whole table has run, against the values the scene started with, so a
    // partial write by any row that changed one of these would show here.
    EXPECT_EQ(probe->mood, Mood::Calm);
    EXPECT_EQ(probe->count, 0);
    EXPECT_EQ(probe->speed, 0.1f);
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe->offset, Vector3(1, 2, 3));
    EXPECT_EQ(probe->target, engine.ResolvePath("/Launch/World/Child"));
    EXPECT_EQ(engine.timeScale(), 1.0);
    EXPECT_EQ(Preferences::Instance().vip_bonus, 0);
}

TEST_F(PathResolverTest, CallsOperationsByNameWithTheirArguments) {
    // What the operation returns becomes the JSON result, and one that returns nothing gives null.
    EXPECT_EQ(paths.Call("Probe.Add", Json::array({2, 3})), 5);
    EXPECT_TRUE(paths.Call("Probe.Bump", Json::array()).is_null());
    EXPECT_EQ(paths.Get("Probe.count"), 1);
    // On an object or through a reference: the first component that has the operation.
    paths.Call("/Launch/Other.Bump", Json::array());
    paths.Call("Probe.partner.Bump", Json::array());
    // Both calls above reached the same component: the partner of the first Probe is the one on
    // /Launch/Other, which is also Probe[3]. Two bumps make 2.
    EXPECT_EQ(paths.Get("Probe[3].count"), 2);

    struct Case {
        const char* path;
        Json args;
        const char* says;
    };
    // The argument count is checked as well as each argument's type, and the message counts
    // arguments from 0. An exception thrown inside the operation also arrives as a PathError, with
    // the operation's name put before its text.
    const Case cases[] = {
        {"Probe.Add", Json::array({1}), "takes 2 argument(s)"},
        {"Probe.Add", Json::array({"a", "b"}), "argument 0"},
        {"Probe.Fail", Json::array(), "Probe.Fail failed: probe failure"},
        {"Probe.Nope", Json::array(), "no operation 'Nope'"},
        {"Probe", Json::array(), "ends in the operation"},
        {"Probe.label.Bump", Json::array(), "not a reference"},
    };
    for (const auto& c : cases) {
        try {
            paths.Call(c.path, c.args);
            ADD_FAILURE() << "called " << c.path;
        } catch (const PathError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.path << ": " << e.what();
        }
    }
}

TEST_F(PathResolverTest, DestroyedComponentsAreNoLongerLive) {
    // The SpecialProbe on Child is counted among these four, and so is the Probe on the inactive
    // object.
    EXPECT_EQ(paths.LiveComponents("Probe").size(), 4u);
    engine.Destroy(engine.ResolvePath("/Launch/World/Child"));
    engine.Frame(0.1);
    EXPECT_EQ(paths.LiveComponents("Probe").size(), 3u);
    // Indexes are positions in the live list and not lasting names. Once Child, formerly Probe[1],
    // is gone, the hidden one moves down from 2 to 1, so an index kept across a destruction may
    // point at another component.
    EXPECT_EQ(paths.Get("Probe[1].label"), "hidden");
}

}  // namespace

namespace {

// JSON has no form for infinity or NaN, and the JSON library writes them as null. A client could
// not tell that from a real null, so the read itself has to fail.
TEST_F(PathResolverTest, ANumberJsonCannotCarryIsAnErrorNotANull) {
    auto* probe = engine.ResolvePath("/Launch/World")->GetComponent<Probe>();
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        probe->speed = bad;
        // Reading the whole component includes its speed, so one bad field makes that read fail
        // too.
        for (const char* path : {"Probe.speed", "Probe"}) {
            try {
                paths.Get(path);
                ADD_FAILURE() << path << " read a non-finite number";
            } catch (const PathError& e) {
                EXPECT_NE(std::string(e.what()).find("not finite"), std::string::npos) << e.what();
            }
        }
    }
    // The same field reads normally again once it is finite. 0.5 is exact both as a float and as a
    // double, so no rounding enters the comparison.
    probe->speed = 0.5f;
    EXPECT_EQ(paths.Get("Probe.speed"), 0.5);
}

}  // namespace

namespace {

// Four miners of one name under one parent, as a mine has them; the World's Probe keeps them in
// its list of references.
TEST_F(PathResolverTest, SameNamedSiblingsHavePathsOfTheirOwnAndReferencesReachThatObject) {
    // An object created without a parent becomes a root of the loaded scene, which is why its path
    // starts with /Launch.
    GameObject* crew = engine.CreateGameObject("Crew");
    std::vector<GameObject*> workers;
    for (int i = 0; i < 4; ++i) {
        GameObject* w = engine.CreateGameObject("Worker", &crew->transform);
        // The count doubles as a label: worker i holds i, so each read below shows which of the
        // four it reached.
        w->AddComponent<Probe>()->count = i;
        workers.push_back(w);
    }
    // This is the first Probe in the live list, so "Probe.targets" below still means this one
    // after four more Probes have been added.
    auto* world = engine.ResolvePath("/Launch/World")->GetComponent<Probe>();
    world->targets = workers;

    // The first of a name carries no suffix and later ones are numbered from 1, so adding a
    // sibling at the end leaves the paths of the earlier ones unchanged.
    const char* expected[] = {"/Launch/Crew/Worker", "/Launch/Crew/Worker[1]", "/Launch/Crew/Worker[2]",
                              "/Launch/Crew/Worker[3]"};
    for (int i = 0; i < 4; ++i) {
        // The checks go both ways, from object to path and from path back to the same object, and
        // then read through that path with and without the component type.
        EXPECT_EQ(workers[i]->Path(), expected[i]);
        EXPECT_EQ(engine.ResolvePath(expected[i]), workers[i]) << expected[i];
        EXPECT_EQ(paths.Get(std::string(expected[i]) + ":Probe.count"), i) << expected[i];
        EXPECT_EQ(paths.Get(std::string(expected[i]) + ".count"), i) << expected[i];
        // A step through a reference lands on the object referred to, not on the first of its name.
        EXPECT_EQ(paths.Get("Probe.targets[" + std::to_string(i) + "].count"), i);
        EXPECT_EQ(paths.Get("Probe.targets[" + std::to_string(i) + "]:Probe.count"), i);
    }
    EXPECT_EQ(paths.Get("Probe.targets"), Json(expected));
    // [0] is accepted as another way to write the first, although Path() leaves it out. An index
    // past the end, or one that is not a number, gives a null pointer from the engine and not an
    // exception.
    EXPECT_EQ(engine.ResolvePath("/Launch/Crew/Worker[0]"), workers[0]);
    EXPECT_EQ(engine.ResolvePath("/Launch/Crew/Worker[4]"), nullptr);
    EXPECT_EQ(engine.ResolvePath("/Launch/Crew/Worker[x]"), nullptr);

    paths.Set("/Launch/Crew/Worker[2]:Probe.count", 20);
    EXPECT_EQ(workers[2]->GetComponent<Probe>()->count, 20);
    // Looking up by name alone would have written to the first worker, so that one is checked for
    // its old value.
    EXPECT_EQ(workers[0]->GetComponent<Probe>()->count, 0);
    // References are written by these paths as well.
    paths.Set("Probe.target", "/Launch/Crew/Worker[3]");
    EXPECT_EQ(world->target, workers[3]);

    // A name that holds brackets itself is still found by its whole name first.
    GameObject* literal = engine.CreateGameObject("Slot[7]", &crew->transform);
    // Read as an index, [7] would ask for the eighth object named Slot, and there is none.
    EXPECT_EQ(engine.ResolvePath("/Launch/Crew/Slot[7]"), literal);
    EXPECT_EQ(literal->Path(), "/Launch/Crew/Slot[7]");
    // Same-named roots of a scene are told apart the same way.
    GameObject* second = engine.CreateGameObject("Crew");
    EXPECT_EQ(second->Path(), "/Launch/Crew[1]");
    EXPECT_EQ(engine.ResolvePath("/Launch/Crew[1]"), second);
    // A path without a suffix still means the first Crew after a second one exists, so paths
    // handed out earlier stay good.
    EXPECT_EQ(engine.ResolvePath("/Launch/Crew/Worker[3]"), workers[3]);
}

}  // namespace
