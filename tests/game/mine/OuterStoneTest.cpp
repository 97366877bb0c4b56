// Outer stones: knocked down by the first axe that touches them, or, for gem stones, flown to
// the gem counter and paid once; which ones are gone survives a restart.
#include "MineFixture.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/mine/OuterStone.h"
#include "game/mine/ScreenRay.h"

using namespace strata;
using namespace strata::test;

namespace {

class OuterStoneTest : public MineTest {
protected:
    // No miners are hired, so no axe but the one from Touch can reach a stone.
    void SetUp() override { Launch(0); }

    GameObject& Stone(int id) { return *World().outerStones[static_cast<std::size_t>(id)]; }
    OuterStone& Outer(int id) { return *Stone(id).GetComponent<OuterStone>(); }

    // A swinging axe (or anything else with that tag) touching the stone.
    void Touch(int id, const std::string& tag = "Axe") {
        // The counter gives each axe its own name, so repeated touches do not share one.
        GameObject* axe = engine.CreateGameObject("Axe" + std::to_string(++_axes));
        axe->tag = tag;
        axe->AddComponent<SphereCollider>()->isTrigger = true;
        // Reads the stone's current position, so a stone that is falling or flying is still met.
        axe->transform.SetPosition(Stone(id).transform.position());
        // Lets the physics step find the overlap. Removing the axe afterwards ends the contact, so
        // the next Touch counts as a new one. A whole Touch takes three steps, 0.06 s, which the
        // timed tests have to allow for.
        Steps(2);
        engine.Destroy(axe);
        Steps(1);
    }
    // Where collected gems fly: a point in the world unless a test gives a screen counter.
    Transform* GemTarget(Vector3 at) {
        GameObject* target = engine.CreateGameObject("GemTarget");
        target->transform.SetPosition(at);
        // The economy keeps only a pointer, so the target object has to outlive the flight.
        Economy().gemTargetPosition = &target->transform;
        return &target->transform;
    }

    int _axes = 0;
};

// The flag is set at the contact itself, not when the stone disappears, so a stone still falling
// already counts as dropped.
TEST_F(OuterStoneTest, APlainStoneFallsAtTheFirstAxeAndIsMarkedAtOnce) {
    OuterStone& stone = Outer(0);
    const float y = Stone(0).transform.position().y;
    Touch(0, "Untagged");
    EXPECT_FALSE(World().isOuterStoneDropped(0)) << "only an axe counts";
    Touch(0);
    EXPECT_TRUE(World().isOuterStoneDropped(0));
    EXPECT_FALSE(Stone(0).GetComponent<Collider>()->isTrigger);
    auto* body = Stone(0).GetComponent<Rigidbody>();
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
    EXPECT_FALSE(stone.isFlying());
    Seconds(1.5);
    EXPECT_LT(Stone(0).transform.position().y, y - 1.0f) << "it falls";
    // By the end of the next wait about 2.9 s have passed since the first contact: 1.5 + 0.06 +
    // 1.3 and the rest of the first Touch. The stone is then still active, and 0.2 s later it is
    // gone. A timer restarted here would keep it up well beyond that.
    Touch(0);  // a later contact changes nothing: the stone still goes 3 s after the first
    Seconds(1.3);
    EXPECT_TRUE(Stone(0).activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(Stone(0).activeSelf());
}

// Payment comes in stages: the flight, half a second at the counter, then the mark and the hiding,
// and the gems are checked after a further wait. The second touch lands during the flight and must
// start neither a second star nor a second payment.
TEST_F(OuterStoneTest, AGemStoneFliesToTheCounterAndPaysOnceEvenIfSeveralAxesTouchIt) {
    Transform* target = GemTarget(Vector3(2, 5, -2));
    Touch(1);
    Touch(1);
    EXPECT_TRUE(Outer(1).isFlying());
    EXPECT_TRUE(Stone(1).GetComponent<Collider>()->isTrigger) << "a gem stone does not fall";
    GameObject* star = ParticleManager::Instance->starPool()[0];
    EXPECT_TRUE(star->activeSelf());
    EXPECT_EQ(star->transform.parent(), &Stone(1).transform) << "the star shines on the stone";
    EXPECT_EQ(ParticleManager::Instance->starPool()[1]->activeSelf(), false) << "one star for one gem stone";

    ASSERT_TRUE(
        RunUntil([&] { return math::Distance(Stone(1).transform.position(), target->position()) <= 0.1f; }, 1.0));
    EXPECT_FALSE(World().isOuterStoneDropped(1)) << "paid and marked half a second after it arrives";
    // Together the waits reach 0.6 s after arrival, one on each side of the half second.
    Seconds(0.4);
    EXPECT_TRUE(Stone(1).activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(Stone(1).activeSelf());
    EXPECT_TRUE(World().isOuterStoneDropped(1));
    Seconds(2.5);
    EXPECT_EQ(Economy().totalDiamonds, 3);
    // The star is borrowed from a pool and has to return to the manager, or it would stay attached
    // to a hidden stone.
    EXPECT_EQ(star->transform.parent(), ParticleManager::Instance->transform) << "the star came home when it was over";

    // The restart closes the scene, so star and target must not be used from here on. Stone(1)
    // looks the new object up again.
    Restart(0);
    EXPECT_FALSE(Stone(1).activeSelf()) << "a collected gem stone stays gone";
    EXPECT_TRUE(World().isOuterStoneDropped(1));
    EXPECT_TRUE(Stone(0).activeSelf());
    EXPECT_EQ(Economy().totalDiamonds, 3);
}

// The target is far up, at y = 30, so the gem is still in the air after 0.3 s. As the mark and the
// payment come only after arrival, closing the scene now loses both and the stone can be collected
// again.
TEST_F(OuterStoneTest, AGemFlightCutShortPaysNothingAndTheStoneStandsAgain) {
    GemTarget(Vector3(2, 30, -2));
    Touch(1);
    Seconds(0.3);
    ASSERT_TRUE(Outer(1).isFlying());
    Restart(0);
    EXPECT_TRUE(Stone(1).activeSelf());
    EXPECT_FALSE(World().isOuterStoneDropped(1));
    // Leaves time for a late payment to show up, should the flight have survived the restart.
    Seconds(3);
    EXPECT_EQ(Economy().totalDiamonds, 0);
}

TEST_F(OuterStoneTest, AGemForACounterOnTheScreenFliesToWhereTheCounterShowsInFrontOfTheCamera) {
    GameObject* camera = engine.CreateGameObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    camera->transform.SetPosition(Vector3(0, -2, -12));
    GameObject* canvas = engine.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    GameObject* counter = engine.CreateGameObject("GemCounter", &canvas->transform);
    auto* rt = counter->AddComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetSizeDelta({90, 90});
    rt->SetAnchoredPosition({-120, -100});
    Economy().gemTargetPosition = &counter->transform;
    // One frame lets the new camera and canvas take effect before the flight asks where the
    // counter is.
    Steps(1);

    Touch(1);
    const Ray ray = ScreenRay::FromCamera(*camera->GetComponent<Camera>(), rt->screenCenter());
    // The counter has no place in the world, so the expected target is a point on the camera's ray
    // through its centre, at the fixed depth.
    const Vector3 shown = ray.origin + ray.direction * OuterStone::kScreenTargetDepth;
    ASSERT_TRUE(RunUntil([&] { return !Stone(1).activeSelf(); }, 3.0));
    // A flight counts as arrived within 0.1 of its target, and the stone is hidden where it
    // stopped; the small extra is for rounding.
    EXPECT_LT(math::Distance(Stone(1).transform.position(), shown), 0.1f + 1e-4f);
    // The expected point comes from ScreenRay itself, so these two checks make sure that the ray
    // points toward the counter's corner at all.
    EXPECT_GT(ray.direction.x, 0.0f) << "toward the top right of the screen";
    EXPECT_GT(ray.direction.y, 0.0f);
}

// Without a target there is no flight to wait for, but the half second before hiding and marking
// still applies, and the 3 gems are paid as usual.
TEST_F(OuterStoneTest, AGemWithNowhereToFlyIsStillPaid) {
    Economy().gemTargetPosition = nullptr;
    Touch(1);
    Seconds(0.6);
    EXPECT_FALSE(Stone(1).activeSelf());
    EXPECT_TRUE(World().isOuterStoneDropped(1));
    Seconds(2.5);
    EXPECT_EQ(Economy().totalDiamonds, 3);
}

}  // namespace
