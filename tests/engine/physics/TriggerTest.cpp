/*
 * Checks when trigger contacts begin and end, and who is told about them. Add() places a named
 * collider, the test moves, enables, releases or destroys things, and Steps() or Settle() lets the
 * physics system compare the colliders. Touched() then returns the names that a ContactLog on the
 * object has heard, in order, and it keeps growing through a test, so a contact that begins again
 * shows up as a repeated name. ContactCount() and ColliderCount() show what the system still
 * holds.
 */
#include "PhysicsTestSupport.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

using namespace strata;
using namespace strata::test;

namespace {

using Names = std::vector<std::string>;

TEST_F(PhysicsTest, ATriggerContactBeginsOnceAndBothSidesHearOfTheOther) {
    auto* axe = Add<SphereCollider>("axe", {0, 0, 0}, true);
    auto* stone = Add<BoxCollider>("stone", {3, 0, 0}, false);
    stone->gameObject->AddComponent<Rigidbody>()->isKinematic = true;
    Steps(2);
    EXPECT_TRUE(Touched(axe).empty());
    stone->transform->localPosition = {0.8f, 0, 0};  // 0.3 from the ball's centre to the box
    Settle();
    EXPECT_EQ(Touched(axe), Names{"stone"});
    EXPECT_EQ(Touched(stone), Names{"axe"});
    // The pair still overlaps, so more steps must not report it a second time.
    Settle();
    EXPECT_EQ(Touched(axe).size(), 1u);
}

TEST_F(PhysicsTest, APairThatSeparatesCanBeginAgain) {
    auto* axe = Add<SphereCollider>("axe", {0, 0, 0}, true);
    // Two balls of radius 0.5 touch up to a distance of 1: 0.9 is a contact, 1.1 ends it and 0.95
    // begins a new one.
    auto* stone = Add<SphereCollider>("stone", {0.9f, 0, 0}, false);
    Steps(1);
    EXPECT_EQ(Touched(stone), Names{"axe"});
    stone->transform->localPosition = {1.1f, 0, 0};
    Settle();
    stone->transform->localPosition = {0.95f, 0, 0};
    Settle();
    EXPECT_EQ(Touched(stone), (Names{"axe", "axe"}));
    EXPECT_EQ(Touched(axe), (Names{"stone", "stone"}));
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveObjectsTakeNoPart) {
    auto* axe = Add<SphereCollider>("axe", {0, 0, 0}, true);
    axe->SetEnabled(false);
    auto* stone = Add<BoxCollider>("stone", {0.5f, 0, 0}, false);
    // Its box reaches to x = -0.4 and would overlap the axe, but not the stone, which starts at x
    // = 0.
    auto* hidden = Add<BoxCollider>("hidden", {-0.9f, 0, 0}, true);
    hidden->gameObject->SetActive(false);
    Settle();
    EXPECT_TRUE(Touched(stone).empty());
    // Just the stone is counted: the disabled axe and the inactive hidden object are both left
    // out.
    EXPECT_EQ(engine.System<PhysicsSystem>().ColliderCount(), 1u);

    // Enabling it while it overlaps begins the contact; disabling ends it, so it can begin again.
    axe->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Touched(stone), Names{"axe"});
    axe->SetEnabled(false);
    // This step lets the system see the axe disabled and end the contact; the repeated name
    // expected below depends on it.
    Steps(1);
    axe->SetEnabled(true);
    hidden->gameObject->SetActive(true);
    Steps(1);
    EXPECT_EQ(Touched(stone), (Names{"axe", "axe"}));
    Names heard = Touched(axe);
    // The second stone contact and the hidden one begin in the same step, so the test does not
    // rely on their order.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (Names{"hidden", "stone", "stone"}));
}

TEST_F(PhysicsTest, PairsWithoutATriggerAreIgnored) {
    // The three solid shapes overlap one another, so silence here can come only from the missing
    // trigger.
    auto* a = Add<BoxCollider>("a", {0, 0, 0}, false);
    auto* b = Add<SphereCollider>("b", {0.2f, 0, 0}, false);
    auto* c = Add<CapsuleCollider>("c", {0, 0.5f, 0}, false);
    Settle();
    EXPECT_TRUE(Touched(a).empty());
    EXPECT_TRUE(Touched(b).empty());
    EXPECT_TRUE(Touched(c).empty());
}

TEST_F(PhysicsTest, TheBodysObjectHearsOfContactsOfItsChildColliders) {
    GameObject* piece = engine.CreateGameObject("piece");
    piece->AddComponent<ContactLog>();
    piece->AddComponent<Rigidbody>()->isKinematic = true;
    auto* part = Add<BoxCollider>("part", {0, 0, 0}, true, &piece->transform);
    // Overlaps part, but its centre is 1.14 from the axe's, more than the two radii together, so
    // it has nothing to hear from outside its own body.
    auto* sibling = Add<SphereCollider>("sibling", {-0.3f, -0.2f, 0}, true, &piece->transform);
    auto* axe = Add<SphereCollider>("axe", {0, 0.9f, 0}, true);
    Steps(1);
    // Colliders of one body never touch each other.
    EXPECT_EQ(Touched(part), Names{"axe"});
    EXPECT_EQ(Touched(sibling), Names{});
    // The body's object hears the contact as well as the child that was touched.
    EXPECT_EQ(Touched(piece->GetComponent<Rigidbody>()), Names{"axe"});
    // The other side is told of the collider itself, not of the object that carries the body, and
    // just once.
    EXPECT_EQ(Touched(axe), Names{"part"});
    EXPECT_EQ(part->attachedRigidbody(), piece->GetComponent<Rigidbody>());
}

TEST_F(PhysicsTest, AFallingBodyEntersEachTriggerOnItsWayOnce) {
    auto* ledge = Add<BoxCollider>("ledge", {0, -1, 0}, true);
    auto* deep = Add<BoxCollider>("deep", {0, -3, 0}, true);
    auto* rock = Add<SphereCollider>("rock", {0, 0.8f, 0}, false);
    // At this radius the rock starts with its lowest point at 0.6, well above the ledge's top at
    // -0.5.
    rock->radius = 0.2f;
    rock->gameObject->AddComponent<Rigidbody>();
    Steps(50);  // about 4.9 m down: through both
    // The log is in order of arrival, so this also checks that the higher trigger came first.
    EXPECT_EQ(Touched(rock), (Names{"ledge", "deep"}));
    EXPECT_EQ(Touched(ledge), Names{"rock"});
    EXPECT_EQ(Touched(deep), Names{"rock"});
}

TEST_F(PhysicsTest, CollidersPutInAMovingBodysPathAreMetOnTime) {
    auto* rock = Add<SphereCollider>("rock", {0, 0, 0}, false);
    rock->radius = 0.1f;
    auto* body = rock->gameObject->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->velocity = {0.5f, 0, 0};  // 1 cm a step
    // The body is already under way, at x = 0.03 with its front at 0.13, when the new colliders
    // appear. They have to be noticed although the rock itself does nothing unusual.
    Steps(3);
    // Just ahead of it a trigger is enabled, and another is moved there by game code.
    auto* gate = Add<BoxCollider>("gate", {0.205f, 0, 0}, true);
    // Set before the next step runs: at its default size of 1 the gate would already overlap the
    // rock. Thinned to 0.02, its near face is at 0.195, between the rock's front at step 9 (0.19)
    // and at step 10 (0.20).
    gate->size = {0.02f, 1, 1};
    auto* door = Add<BoxCollider>("door", {5, 0, 0}, true);
    door->size = {0.02f, 1, 1};
    Steps(1);
    // The door has already taken part in a step at x = 5, so its known place must be brought up to
    // date. Its near face is now at 0.245, between step 14 (0.24) and step 15 (0.25).
    door->transform->localPosition = {0.255f, 0, 0};
    Steps(5);  // step 9: the rock's front is at 0.19
    EXPECT_TRUE(Touched(rock).empty());
    Steps(1);  // step 10: 0.20 reaches the gate
    EXPECT_EQ(Touched(rock), Names{"gate"});
    Steps(4);
    EXPECT_EQ(Touched(rock), Names{"gate"});
    Steps(1);  // step 15: 0.25 reaches the door
    EXPECT_EQ(Touched(rock), (Names{"gate", "door"}));
    EXPECT_EQ(Touched(door), Names{"rock"});
}

TEST_F(PhysicsTest, ABrokenPieceFallsAwayFromItsNeighbours) {
    // The break of a stone piece: it stops being a trigger and starts to fall.
    auto* piece = Add<BoxCollider>("piece", {0, 0, 0}, true);
    auto* body = piece->gameObject->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    // The centres are exactly one box width apart, so the faces meet without overlapping.
    auto* neighbour = Add<BoxCollider>("neighbour", {1.0f, 0, 0}, true);
    neighbour->gameObject->AddComponent<Rigidbody>()->isKinematic = true;
    Steps(5);
    EXPECT_EQ(Touched(piece), Names{"neighbour"});  // touching faces count
    // The neighbour stays a trigger, so the pair still counts after this change and must not be
    // reported as a new contact.
    piece->isTrigger = false;
    body->useGravity = true;
    body->isKinematic = false;
    body->AddForce({0, 1, 0}, ForceMode::Impulse);
    Steps(100);
    EXPECT_LT(piece->transform->position().y, -10.0f);
    EXPECT_EQ(Touched(piece), Names{"neighbour"});
    // The names heard stay in the log, but the contact itself has to end once the piece has fallen
    // clear.
    EXPECT_EQ(engine.System<PhysicsSystem>().ContactCount(), 0u);
}

TEST_F(PhysicsTest, BoxesTurnWithTheirObjectAndStretchWithItsScale) {
    struct Case {
        Vector3 euler;
        Vector3 parentScale;
        Vector3 probe;
        bool touches;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {1, 1, 1}, {0.9f, 0, 0}, true},     {{0, 0, 0}, {1, 1, 1}, {0, 0.9f, 0}, false},
        {{0, 0, 90}, {1, 1, 1}, {0.9f, 0, 0}, false},   {{0, 0, 90}, {1, 1, 1}, {0, 0.9f, 0}, true},
        {{0, 0, 45}, {1, 1, 1}, {0.6f, 0.6f, 0}, true}, {{0, 0, -45}, {1, 1, 1}, {0.6f, 0.6f, 0}, false},
        {{0, 0, 0}, {1, 10, 1}, {0, 0.9f, 0}, true},
    };
    // The bar reaches 1.0 along its length and 0.1 across. At 45 degrees the probe at (0.6, 0.6)
    // lies 0.85 along it and touches; at -45 degrees it lies beside it. A parent scale of 10 in y
    // stretches 0.1 to 1.0, which covers the probe at 0.9.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        GameObject* parent = engine.CreateGameObject("parent");
        parent->transform.localScale = cases[i].parentScale;
        auto* bar = Add<BoxCollider>("bar", {0, 0, 0}, true, &parent->transform);
        bar->size = {2.0f, 0.2f, 0.2f};
        bar->transform->SetLocalEulerAngles(cases[i].euler);
        auto* probe = Add<SphereCollider>("probe", cases[i].probe, false);
        probe->radius = 0.05f;
        Steps(1);
        EXPECT_EQ(Touched(probe).size(), cases[i].touches ? 1u : 0u) << "case " << i;
        Destroy(parent);
        Destroy(probe->gameObject);
        // The old bar and probe must be gone before the next case, which uses the same spot.
        Steps(1);
    }
}

TEST_F(PhysicsTest, CollidersComeFromSceneFilesByTypeName) {
    // In nlohmann's brace syntax a list made up of pairs that start with a string becomes an
    // object, and other lists become arrays. The additional braces around the child and the
    // components are what make those two arrays.
    nlohmann::json def = {{"name", "miner"},
                          {"children",
                           {{{"name", "axe"},
                             {"position", {0.5, 0, 0}},
                             {"components",
                              {{{"type", "SphereCollider"}, {"fields", {{"radius", 0.2}, {"isTrigger", true}}}},
                               {{"type", "ContactLog"}}}}}}}};
    GameObject* miner = engine.InstantiateDefinition(def, nullptr);
    ASSERT_NE(miner, nullptr);
    // Nothing logged means that the types and fields in the definition were accepted without
    // complaint.
    EXPECT_TRUE(log->Since(0).empty());
    auto* axe = miner->transform.Find("axe")->gameObject()->GetComponent<SphereCollider>();
    ASSERT_NE(axe, nullptr);
    EXPECT_FLOAT_EQ(axe->radius, 0.2f);
    EXPECT_TRUE(axe->isTrigger);
    const TypeInfo* sphere = TypeRegistry::Instance().Find("SphereCollider");
    EXPECT_TRUE(sphere->IsA("Collider"));
    const TypeInfo* base = TypeRegistry::Instance().Find("Collider");
    ASSERT_NE(base, nullptr);
    // Collider is registered as a base without a factory, so a file cannot create one by that
    // name.
    EXPECT_FALSE(base->create);
    // Fields declared on the base must be found through a derived type too.
    for (const char* field : {"isTrigger", "center"})
        EXPECT_NE(TypeRegistry::Instance().Find("CapsuleCollider")->FindField(field), nullptr);

    // The box begins at x = 0.4 and the axe reaches 0.7, so the loaded collider really takes part
    // in the physics.
    auto* stone = Add<BoxCollider>("stone", {0.9f, 0, 0}, false);
    Steps(1);
    EXPECT_EQ(Touched(stone), Names{"axe"});
}

class Grumpy : public Component {
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("no thanks"); }
};

TEST_F(PhysicsTest, AFailingContactHandlerIsLoggedAndTheOthersStillHear) {
    Registrar<Grumpy>("Grumpy");  // NOLINT(bugprone-unused-raii): it registers as the statement ends
    auto* axe = Add<SphereCollider>("axe", {0, 0, 0}, true);
    axe->gameObject->AddComponent<Grumpy>();
    axe->gameObject->AddComponent<ContactLog>();  // a second log, after the grumpy one
    auto* stone = Add<BoxCollider>("stone", {0.5f, 0, 0}, false);
    Steps(1);
    EXPECT_TRUE(log->Contains("Grumpy.OnTriggerEnter failed: no thanks"));
    // Index 1 is the log added after Grumpy, so the exception must not cut off components that
    // come later on the same object.
    EXPECT_EQ(axe->gameObject->GetComponents<ContactLog>()[1]->touched, Names{"stone"});
    EXPECT_EQ(Touched(stone), Names{"axe"});
}

TEST_F(PhysicsTest, DestroyingAColliderInTouchEndsItsContactsQuietly) {
    auto* axe = Add<SphereCollider>("axe", {0, 0, 0}, true);
    auto* stone = Add<BoxCollider>("stone", {0.5f, 0, 0}, false);
    Steps(1);
    Destroy(axe->gameObject);
    Steps(2);
    EXPECT_EQ(engine.System<PhysicsSystem>().ContactCount(), 0u);
    Add<SphereCollider>("axe2", {0, 0, 0}, true);
    Steps(1);
    // The destroyed axe leaves no further entry, and a new collider in the same place counts as a
    // new contact.
    EXPECT_EQ(Touched(stone), (Names{"axe", "axe2"}));
}

}  // namespace
