/*
 * Checks the reflection layer that lets scene files and scripts reach component fields and
 * operations by name, together with prefabs, path references and the transform hierarchy. Test
 * components are registered once by a static object before the tests run. The tests then write and
 * read fields as JSON through FieldInfo, call operations through TypeInfo, or build objects from
 * definitions held in content.files. References travel as scene paths such as /Untitled/t and
 * become raw pointers in the components.
 */
#include "tests/engine/core/EngineFixture.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

using namespace strata;
using namespace strata::test;

namespace {

enum class Mood { Calm, Busy, Tired };

}  // namespace

// The names stand in the enumerators' order. The anonymous namespace is closed before this macro
// and opened again after it, so that it expands at global scope.
STRATA_ENUM_NAMES(Mood, "Calm", "Busy", "Tired");

namespace {

// Something for references to point at, with one operation that changes state and one const
// operation that takes an argument and returns a value.
class Target : public Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
    int Twice(int v) const { return v * 2; }
};

// Has a field for each kind of value the tests convert: numbers, text, an enum, vectors,
// containers, an optional, references and times. The pointers own nothing and may outlive what
// they point to.
class Holder : public Component {
public:
    int count = 0;
    float speed = 1.5f;
    double precise = 0.0;
    bool flag = false;
    std::string label;
    Mood mood = Mood::Calm;
    Vector3 point{0, 0, 0};
    // The real part comes first, so this is the identity; in JSON the field is written as three
    // Euler angles in degrees.
    Quaternion turn{1, 0, 0, 0};
    Color tint;
    std::vector<int> numbers;
    std::vector<Vector3> route;
    std::map<std::string, bool> switches;
    std::optional<int> maybe;
    Target* target = nullptr;
    GameObject* other = nullptr;
    Transform* anchor = nullptr;
    std::vector<Target*> targets;
    DateTime when;
    TimeSpan span;
};

class Base : public Component {
public:
    int shared = 1;
    // Registered on Base alone and overridden in Derived, to show that an operation called by name
    // still dispatches virtually.
    virtual int Kind() const { return 0; }
};
class Derived : public Base {
public:
    int own = 2;
    int Kind() const override { return 1; }
};

// Two unrelated final classes, so that a lookup for one can be checked against an object that
// holds both.
class Sealed final : public Component {};
class OtherSealed final : public Component {};

// The global instance below runs this constructor during static initialisation, so the types are
// known by the time a test creates its first component.
struct Registration {
    Registration() {
        Registrar<Sealed>("Sealed");            // NOLINT(bugprone-unused-raii): registering is all it does
        Registrar<OtherSealed>("OtherSealed");  // NOLINT(bugprone-unused-raii): registering is all it does
        Registrar<Target>("Target")
            .Field("hits", &Target::hits)
            .Operation("Hit", &Target::Hit)
            .Operation("Twice", &Target::Twice);
        Registrar<Holder>("Holder")
            .Field("count", &Holder::count)
            .Field("speed", &Holder::speed)
            .Field("precise", &Holder::precise)
            .Field("flag", &Holder::flag)
            .Field("label", &Holder::label)
            .Field("mood", &Holder::mood)
            .Field("point", &Holder::point)
            .Field("turn", &Holder::turn)
            .Field("tint", &Holder::tint)
            .Field("numbers", &Holder::numbers)
            .Field("route", &Holder::route)
            .Field("switches", &Holder::switches)
            .Field("maybe", &Holder::maybe)
            .Field("target", &Holder::target)
            .Field("other", &Holder::other)
            .Field("anchor", &Holder::anchor)
            .Field("targets", &Holder::targets)
            .Field("when", &Holder::when)
            .Field("span", &Holder::span);
        Registrar<Base>("Base").Field("shared", &Base::shared).Operation("Kind", &Base::Kind);
        // The second template argument names the base type; through it Derived offers shared and
        // Kind without listing them again.
        Registrar<Derived, Base>("Derived").Field("own", &Derived::own);
    }
} g_registration;

class ReflectTest : public EngineTest {
protected:
    // Returns an empty string on success and the reason otherwise. A name that is not registered
    // gives "no field", so a misspelt field makes a round trip fail instead of passing unnoticed.
    std::string Set(Component& c, const std::string& field, const Json& value) {
        const FieldInfo* f = c.typeInfo()->FindField(field);
        if (!f) return "no field";
        return f->set(c, value, GlobalResolver());
    }
    // Uses the result of FindField unchecked, so the name must be a registered one.
    Json Get(const Component& c, const std::string& field) { return c.typeInfo()->FindField(field)->get(c); }
};

TEST_F(ReflectTest, EveryFieldKindRoundTrips) {
    GameObject* go = engine.CreateGameObject("h");
    auto* h = go->AddComponent<Holder>();
    GameObject* t = engine.CreateGameObject("t");
    // The reference cases need this component: a path fits a Target field only if the object there
    // has one.
    t->AddComponent<Target>();

    struct Case {
        const char* field;
        Json value;
        Json expected;  // null: same as value
    };
    // An expected value is given where the reading differs in form from what was written: 0 reads
    // as false, #FF8000 becomes four parts with green at 128 / 255, and a colour of three parts
    // gains an alpha of 1.
    const std::vector<Case> cases = {
        {"count", 7, nullptr},
        {"speed", 2.5, nullptr},
        {"precise", 0.1, nullptr},
        {"flag", true, nullptr},
        {"flag", 0, false},
        {"label", "Lvl. 3", nullptr},
        {"mood", "Tired", nullptr},
        {"point", Json::array({1, 2, 3}), Json::array({1.0, 2.0, 3.0})},
        {"turn", Json::array({0, 90, 0}), Json::array({0.0, 90.0, 0.0})},
        {"tint", "#FF8000", Json::array({1.0, 128.0 / 255.0, 0.0, 1.0})},
        {"tint", Json::array({0.5, 0.5, 0.5}), Json::array({0.5, 0.5, 0.5, 1.0})},
        {"numbers", Json::array({3, 5, 2}), nullptr},
        {"route", Json::array({Json::array({0, 0, 0}), Json::array({1, 0, 1})}), nullptr},
        {"switches", Json::object({{"Pull", true}, {"Working", false}}), nullptr},
        {"maybe", 4, nullptr},
        {"maybe", nullptr, nullptr},
        {"target", "/Untitled/t", nullptr},
        {"other", "/Untitled/t", nullptr},
        {"anchor", "/Untitled/t", nullptr},
        {"targets", Json::array({"/Untitled/t", "/Untitled/t"}), nullptr},
        {"target", nullptr, nullptr},
        {"when", "2026-12-23T03:12:47.1234567+01:00", nullptr},
        {"span", 90.5, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        EXPECT_EQ(Set(*h, c.field, c.value), "");
        Json got = Get(*h, c.field);
        // Null stands for "same as value", which also works for the cases that write null
        // themselves.
        Json want = c.expected.is_null() ? c.value : c.expected;
        // Numbers stored as float or turned into a quaternion and back do not return exactly, so
        // flat arrays of floats are compared part by part. The route case is an array of arrays
        // and goes to the plain comparison below, where nlohmann treats 1 and 1.0 as equal.
        if (want.is_array() && !want.empty() && want[0].is_number_float()) {
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < want.size(); ++i)
                EXPECT_NEAR(got[i].get<double>(), want[i].get<double>(), 1e-4);
        } else if (c.value.is_number_float()) {
            EXPECT_NEAR(got.get<double>(), want.get<double>(), 1e-6);
        } else {
            EXPECT_EQ(got, want);
        }
    }
    // Reading back the same text could also come from storing the text, so the enum itself is
    // checked once.
    EXPECT_EQ(h->mood, Mood::Tired);
}

TEST_F(ReflectTest, BadValuesAreRefusedAndLeaveTheFieldAlone) {
    auto* h = engine.CreateGameObject("h")->AddComponent<Holder>();
    // Values other than the defaults, so that a refused write that resets the field would show.
    h->count = 3;
    h->mood = Mood::Busy;
    h->numbers = {1};
    struct Case {
        const char* field;
        Json value;
    };
    // Each value fails for its own reason, among them a fraction for an int, an unknown enum name,
    // too few parts, one bad element in a list, and an object that exists but lacks the component.
    const std::vector<Case> cases = {
        {"count", "three"},
        {"count", 2.5},
        {"flag", "yes"},
        {"mood", "Sleepy"},
        {"point", Json::array({1, 2})},
        {"tint", "#12"},
        {"numbers", Json::array({1, "x"})},
        {"target", "/Untitled/nothing"},
        {"target", "/Untitled/h"},  // h has no Target component
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        // The text of the message is left open; it just must not be empty.
        EXPECT_NE(Set(*h, c.field, c.value), "");
    }
    EXPECT_EQ(h->count, 3);
    EXPECT_EQ(h->mood, Mood::Busy);
    EXPECT_EQ(h->numbers, std::vector<int>{1});
    EXPECT_EQ(h->target, nullptr);
}

TEST_F(ReflectTest, AReferenceToSomethingDestroyedReadsAsEmpty) {
    auto* h = engine.CreateGameObject("h")->AddComponent<Holder>();
    GameObject* t = engine.CreateGameObject("t");
    h->target = t->AddComponent<Target>();
    h->other = t;
    h->anchor = &t->transform;
    EXPECT_EQ(Get(*h, "target"), "/Untitled/t");
    engine.Destroy(t);
    Frames(1);  // freed at the end of the frame; the fields still hold the old pointers
    // The getter has to find out that the object is gone without reading through the stale
    // pointer, and give null instead of a path.
    EXPECT_EQ(Get(*h, "target"), nullptr);
    EXPECT_EQ(Get(*h, "other"), nullptr);
    EXPECT_EQ(Get(*h, "anchor"), nullptr);
    EXPECT_NE(Set(*h, "when", "yesterday"), "");
}

TEST_F(ReflectTest, OperationsTakeJsonArgumentsAndBaseTypesAreFound) {
    auto* t = engine.CreateGameObject("t")->AddComponent<Target>();
    const TypeInfo* type = t->typeInfo();
    // Operations are looked up by name and number of arguments, and the arguments arrive as a JSON
    // array even when there are none.
    type->FindOperation("Hit", 0)->call(*t, Json::array());
    EXPECT_EQ(t->hits, 1);
    EXPECT_EQ(type->FindOperation("Twice", 1)->call(*t, Json::array({21})), 42);
    // Unlike a field's set, which returns its error as text, a call with an argument of the wrong
    // type throws.
    EXPECT_THROW(type->FindOperation("Twice", 1)->call(*t, Json::array({"x"})), std::invalid_argument);

    auto* d = engine.CreateGameObject("d")->AddComponent<Derived>();
    const TypeInfo* dt = d->typeInfo();
    EXPECT_TRUE(dt->IsA("Base"));
    EXPECT_NE(dt->FindField("shared"), nullptr);                          // a base field through the derived type
    EXPECT_EQ(dt->FindOperation("Kind", 0)->call(*d, Json::array()), 1);  // virtual dispatch
}

// Final classes are found by their exact class however they were made: by type, from a file's
// type name, or handed in already made (which carries no class tag).
TEST_F(ReflectTest, FinalComponentsAreFoundByExactClassHoweverMade) {
    struct Way {
        const char* what;
        std::function<GameObject*()> make;
    };
    // Each way adds OtherSealed first and Sealed second, so a lookup that took the first final
    // component it met would return the wrong one.
    const std::vector<Way> ways = {
        {"by type",
         [&] {
             GameObject* go = engine.CreateGameObject("typed");
             go->AddComponent<OtherSealed>();
             go->AddComponent<Sealed>();
             return go;
         }},
        {"from a definition",
         [&] {
             return engine.InstantiateDefinition(
                 Json::parse(R"({"name":"defined","components":[{"type":"OtherSealed"},{"type":"Sealed"}]})"), nullptr);
         }},
        {"handed in",
         [&] {
             GameObject* go = engine.CreateGameObject("handed");
             go->AddComponent(std::make_unique<OtherSealed>(), 0);
             go->AddComponent(std::make_unique<Sealed>(), 0);
             return go;
         }},
    };
    for (const Way& way : ways) {
        GameObject* go = way.make();
        ASSERT_NE(go, nullptr) << way.what;
        ASSERT_EQ(go->components().size(), 2u) << way.what;
        EXPECT_EQ(go->GetComponent<Sealed>(), go->components()[1].get()) << way.what;
        EXPECT_EQ(go->GetComponent<OtherSealed>(), go->components()[0].get()) << way.what;
        EXPECT_EQ(go->GetComponents<Sealed>().size(), 1u) << way.what;
        // Asking for the wrong final class must give null, not a pointer cast to a type the object
        // does not have.
        EXPECT_EQ(ComponentAs<const Sealed>(go->components()[0].get()), nullptr) << way.what;
    }
}

TEST_F(ReflectTest, PrefabsNestWithOverridesAndReferencesStayInsideTheirFile) {
    // Paths inside a prefab start at its own root: "." is the Gun, and "Barrel/Tip" is found from
    // the Gun although the Holder that uses it sits on Barrel.
    content.files["prefabs/Gun.json"] = R"({"name": "Gun", "components": [{"type": "Target"}],
        "children": [{"name": "Barrel", "components": [{"type": "Holder", "fields": {"target": ".", "other": "Barrel/Tip"}}],
                      "children": [{"name": "Tip"}]}]})";
    // Player refers to Left, which comes later in the list, so references can be resolved only
    // after the objects have been made. The override changes hits on Left alone.
    content.files["scenes/S.json"] = R"({"objects": [
        {"name": "Player", "components": [{"type": "Holder", "fields": {"target": "Left", "anchor": "Player/Hand"}}],
         "children": [{"name": "Hand"}]},
        {"prefab": "Gun", "name": "Left", "position": [1, 0, 0], "overrides": {"Target": {"hits": 5}}},
        {"prefab": "Gun", "name": "Right"}
    ]})";
    engine.LoadScene("S");
    Frames(1);
    GameObject* left = engine.ResolvePath("/S/Left");
    GameObject* right = engine.ResolvePath("/S/Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->GetComponent<Target>()->hits, 5);
    EXPECT_EQ(right->GetComponent<Target>()->hits, 0);
    EXPECT_EQ(left->transform.position(), Vector3(1, 0, 0));
    // Right is the telling one to check: both guns contain a Barrel with the same names inside,
    // and a search through the whole scene could end up in Left.
    auto* barrel = right->transform.Find("Barrel")->gameObject()->GetComponent<Holder>();
    EXPECT_EQ(barrel->target, right->GetComponent<Target>());  // "." is the prefab's own root
    EXPECT_EQ(barrel->other, right->transform.Find("Barrel/Tip")->gameObject());
    auto* player = engine.ResolvePath("/S/Player")->GetComponent<Holder>();
    EXPECT_EQ(player->target, left->GetComponent<Target>());
    EXPECT_EQ(player->anchor, &engine.ResolvePath("/S/Player/Hand")->transform);

    // A prefab spawned by code, outside a scene file, must link its inner references in the same
    // way.
    GameObject* spawned = engine.Instantiate("Gun");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->transform.Find("Barrel")->gameObject()->GetComponent<Holder>()->target,
              spawned->GetComponent<Target>());
    EXPECT_EQ(engine.Instantiate("NoSuchPrefab"), nullptr);
    EXPECT_TRUE(log->Contains("Prefab 'NoSuchPrefab' not found (prefabs/NoSuchPrefab.json)"));
}

TEST_F(ReflectTest, APrefabThatContainsItselfIsRefused) {
    content.files["prefabs/Loop.json"] = R"({"name": "Loop", "children": [{"prefab": "Loop"}]})";
    // Expanding the prefab would never end, so the whole instance is refused, not just the inner
    // copy.
    EXPECT_EQ(engine.Instantiate("Loop"), nullptr);
    // Runs a frame after the refusal, to show that the engine carries on.
    Frames(1);
}

TEST_F(ReflectTest, TransformHierarchyKeepsWorldPoseOnReparent) {
    GameObject* a = engine.CreateGameObject("a");
    a->transform.localPosition = {10, 0, 0};
    a->transform.localRotation = math::Euler(0, 90, 0);
    a->transform.localScale = {2, 2, 2};
    GameObject* b = engine.CreateGameObject("b");
    b->transform.localPosition = {0, 0, 1};
    b->transform.SetParent(&a->transform);
    // The parent is moved, turned and scaled, yet b stays at its world position, so its local
    // values must have been worked out anew.
    EXPECT_NEAR(glm::distance(b->transform.position(), Vector3(0, 0, 1)), 0.0f, 1e-5f);
    // (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0) and moved by 10
    // to (12, 0, 0).
    EXPECT_NEAR(glm::distance(a->transform.TransformPoint({0, 0, 1}), Vector3(12, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(b->Path(), "/Untitled/a/b");
    // As a child, b no longer counts among the roots; it returns to them below, when its parent is
    // cleared.
    EXPECT_EQ(engine.activeScene()->GetRootGameObjects().size(), 1u);
    a->SetActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
    b->transform.SetParent(nullptr);
    // b was never switched off itself, so it is active again as soon as it leaves the inactive
    // parent.
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(engine.activeScene()->GetRootGameObjects().size(), 2u);
    // Angles well away from 90 degrees about x, where Euler angles stop being unique and could not
    // be expected back unchanged.
    Vector3 e = math::EulerAngles(math::Euler(30, 45, 60));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 60, 1e-3);
}

}  // namespace
