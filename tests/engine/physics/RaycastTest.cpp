/*
 * Tests which collider a ray reports and the distance, point, normal and transform that come with
 * it. The fixture lines up a box, a ball and a rod along +z, centred at 3, 6 and 9, and the tests
 * cast rays along that line after changing layers, positions or the enabled state. All three reach
 * half a unit towards the ray, so their near sides lie at 2.5, 5.5 and 8.5.
 */
#include "PhysicsTestSupport.h"

using namespace strata;
using namespace strata::test;

namespace {

class RaycastTest : public PhysicsTest {
protected:
    RaycastTest() {
        box = Add<BoxCollider>("box", {0, 0, 3}, false);
        // A trigger, so the tests also show that rays hit triggers.
        ball = Add<SphereCollider>("ball", {0, 0, 6}, true);
        rod = Add<CapsuleCollider>("rod", {0, 0, 9}, false);
        rod->direction = 0;  // lying across the ray
        // With a radius of 0.5 the inner segment is 3 long and runs from x = -1.5 to 1.5.
        rod->height = 4;
        Steps(1);
    }
    RaycastHit Cast(Vector3 origin, Vector3 direction, float maxDistance = 1e9f, int mask = -1, bool* found = nullptr) {
        RaycastHit hit;
        bool ok = Physics::Raycast({origin, direction}, hit, maxDistance, mask);
        if (found) *found = ok;
        return hit;
    }
    BoxCollider* box;
    SphereCollider* ball;
    CapsuleCollider* rod;
};

TEST_F(RaycastTest, TheNearestColliderOnTheMaskIsHit) {
    struct Case {
        int mask;
        float maxDistance;
        const char* expected;  // nullptr: no hit
        float distance;
        Vector3 normal;
    };
    // The rod keeps layer 0, so each collider can be picked by a mask of its own.
    box->gameObject->layer = 3;
    ball->gameObject->layer = 5;
    const std::vector<Case> cases = {
        {-1, 1e9f, "box", 2.5f, {0, 0, -1}},
        {~(1 << 3), 1e9f, "ball", 5.5f, {0, 0, -1}},
        {1 << 0, 1e9f, "rod", 8.5f, {0, 0, -1}},
        {1 << 7, 1e9f, nullptr, 0, {}},
        {-1, 2.0f, nullptr, 0, {}},
    };
    for (const auto& c : cases) {
        bool found = false;
        // The direction has length 2, yet distances are expected in world units.
        RaycastHit hit = Cast({0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask, &found);
        ASSERT_EQ(found, c.expected != nullptr) << c.mask;
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(hit.point - Vector3(0, 0, c.distance)), 0.0f, 1e-4f);
    }
}

TEST_F(RaycastTest, RaysThatStartInsideOrMissPassThrough) {
    bool found = false;
    RaycastHit hit = Cast({0, 0, 3}, {0, 0, 1}, 1e9f, -1, &found);
    ASSERT_TRUE(found);
    // The ray starts at the centre of the box, which is not reported.
    EXPECT_EQ(hit.collider, ball);
    // Beside the box and the ball, a glancing hit on the rod's round side.
    hit = Cast({1.5f, 0.3f, 0}, {0, 0, 1}, 1e9f, -1, &found);
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider, rod);
    // At height 0.3 on a radius of 0.5 the surface is sqrt(0.25 - 0.09) = 0.4 before the axis: 9 -
    // 0.4 = 8.6, with normal (0, 0.3, -0.4) / 0.5.
    EXPECT_NEAR(hit.distance, 8.6f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - Vector3(0, 0.6f, -0.8f)), 0.0f, 1e-4f);
    // Past the end of its inner segment the rod is round too.
    hit = Cast({1.5f + 0.3f, 0, 0}, {0, 0, 1}, 1e9f, -1, &found);
    ASSERT_TRUE(found);
    EXPECT_NEAR(hit.distance, 8.6f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - Vector3(0.6f, 0, -0.8f)), 0.0f, 1e-4f);
    Cast({0, 2, 0}, {0, 0, 1}, 1e9f, -1, &found);
    EXPECT_FALSE(found);
}

TEST_F(RaycastTest, RaysSeeCollidersWhereTheyAreNowAndSkipDisabledOnes) {
    // No step runs after the move, so the cast itself must pick up the new position: 0.5 - (-5) =
    // 5.5.
    ball->transform->localPosition = {0, 0, 1};
    box->SetEnabled(false);
    RaycastHit hit = Cast({0, 0, -5}, {0, 0, 1});
    EXPECT_EQ(hit.collider, ball);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
}

TEST_F(RaycastTest, TheHitTransformIsTheBodysWhenThereIsOne) {
    GameObject* stone = engine.CreateGameObject("stone");
    stone->transform.localPosition = {0, 0, 1};
    stone->AddComponent<Rigidbody>()->isKinematic = true;
    auto* part = Add<SphereCollider>("part", {0, 0, 0}, false, &stone->transform);
    RaycastHit hit = Cast({0, 0, -5}, {0, 0, 1});
    EXPECT_EQ(hit.collider, part);
    // The body sits on the parent, so the hit names the parent's transform while `collider`
    // remains the part.
    EXPECT_EQ(hit.transform, &stone->transform);
}

}  // namespace
