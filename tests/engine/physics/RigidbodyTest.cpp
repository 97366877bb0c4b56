/*
 * Checks how a Rigidbody moves under gravity, forces, drag and spin, below a transformed parent,
 * and after its kinematic flag is cleared. Body() puts a bare Rigidbody on a fresh object, the
 * test sets its fields, and Steps(n) runs n physics steps of 0.02 s, so 50 steps make one second.
 * Results are read back from the world position and the velocities. The tests of kinematic bodies
 * lean on PhysicsSystem::kKinematicPollSteps, the number of steps within which a released body
 * must have begun to fall.
 */
#include "PhysicsTestSupport.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSystem.h"

#include <cmath>
#include <functional>
#include <vector>

using namespace strata;
using namespace strata::test;

namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    // The position is local to the parent, so it equals the world position only when no parent is
    // given.
    Rigidbody* Body(Vector3 at = {0, 0, 0}, Transform* parent = nullptr) {
        GameObject* go = engine.CreateGameObject("body", parent);
        go->transform.localPosition = at;
        return go->AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, GravityDropsABodyAboutFourPointNineMetresInASecond) {
    Rigidbody* rb = Body({0, 10, 0});
    Steps(50);
    // The exact drop is 9.81 / 2 = 4.905 m. Updating velocity before position in 50 steps gives
    // about 5.00 m instead, so the tolerance has to leave room for the step error of about 0.1 m.
    EXPECT_NEAR(rb->transform->position().y, 10.0f - 4.905f, 0.15f);
    EXPECT_NEAR(rb->velocity.y, -9.81f, 1e-3f);
    EXPECT_EQ(rb->transform->position().x, 0.0f);
}

TEST_F(RigidbodyTest, AnImpulseChangesVelocityByItOverTheMass) {
    Rigidbody* rb = Body();
    rb->mass = 2;
    rb->useGravity = false;
    rb->AddForce({0, 1, 0}, ForceMode::Impulse);
    // An impulse acts inside AddForce: 1 / 2 kg = 0.5 m/s is there before a step has run.
    EXPECT_FLOAT_EQ(rb->velocity.y, 0.5f);
    Steps(50);
    EXPECT_FLOAT_EQ(rb->velocity.y, 0.5f);
    EXPECT_NEAR(rb->transform->position().y, 0.5f, 1e-4f);
}

TEST_F(RigidbodyTest, ForceModesAndDrag) {
    struct Case {
        ForceMode mode;
        float drag;
        float expected;  // velocity after one step of 0.02 s, mass 2, force 10
    };
    const std::vector<Case> cases = {
        {ForceMode::Force, 0, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 0, 10.0f * 0.02f},
        {ForceMode::Impulse, 0, 5.0f},
        {ForceMode::VelocityChange, 0, 10.0f},
        {ForceMode::VelocityChange, 1, 10.0f / 1.02f},
    };
    // Force and Acceleration are spread over the step, so 10 N on 2 kg gives 0.1 m/s, while
    // Impulse and VelocityChange apply whole. Drag divides the velocity by 1 + drag * 0.02 in each
    // step: 10 becomes 9.804 after the first and 9.612 after the second.
    for (const auto& c : cases) {
        Rigidbody* rb = Body();
        rb->mass = 2;
        rb->drag = c.drag;
        rb->useGravity = false;
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity.x, c.expected, 1e-5f) << static_cast<int>(c.mode);
        Steps(1);
        // A force lasts one step; the velocity it gave stays.
        EXPECT_NEAR(rb->velocity.x, c.expected / (1 + c.drag * 0.02f), 1e-5f) << static_cast<int>(c.mode);
        // Retires this case's body before the next case makes its own at the same place.
        rb->gameObject->SetActive(false);
    }
}

TEST_F(RigidbodyTest, KinematicBodiesStayWhereTheyArePutUntilReleased) {
    Rigidbody* rb = Body({1, 2, 3});
    rb->isKinematic = true;
    // A velocity on a kinematic body must not move it: 25 steps at 5 m/s would otherwise lift it
    // by 2.5 m.
    rb->velocity = {0, 5, 0};
    Steps(25);
    EXPECT_EQ(rb->transform->position(), Vector3(1, 2, 3));
    rb->isKinematic = false;
    // The 5 m/s set above would carry the released body upwards and hide the fall, so it is
    // cleared first.
    rb->velocity = {0, 0, 0};
    Steps(static_cast<int>(PhysicsSystem::kKinematicPollSteps));
    EXPECT_LT(rb->transform->position().y, 2.0f);

    // Let go with a push, it moves at the next step.
    Rigidbody* pushed = Body({0, 0, 0});
    pushed->isKinematic = true;
    pushed->useGravity = false;
    Steps(3);
    pushed->isKinematic = false;
    pushed->AddForce({0, 0, 1}, ForceMode::VelocityChange);
    Steps(1);
    // 1 m/s for one step of 0.02 s is 0.02 m, so the push must wake the body at once instead of
    // waiting for its turn in the poll.
    EXPECT_NEAR(pushed->transform->position().z, 0.02f, 1e-6f);
}

// Bodies at rest are asked in turn whether they were let go. However a body came to rest, and
// however many rest beside it, each one let go falls within the poll's steps.
TEST_F(RigidbodyTest, EveryBodyLetGoFallsWithinThePollHoweverItCameToRest) {
    struct Case {
        const char* how;
        // Brings a body, already kinematic when it is passed in, to rest in the way under test.
        std::function<void(Rigidbody*)> rest;
    };
    const std::vector<Case> cases = {
        {"kinematic from the start", [](Rigidbody*) {}},
        {"caught after falling",
         [this](Rigidbody* rb) {
             rb->isKinematic = false;
             Steps(3);
             rb->isKinematic = true;
             Steps(1);
         }},
        {"switched off and on",
         [](Rigidbody* rb) {
             rb->gameObject->SetActive(false);
             rb->gameObject->SetActive(true);
         }},
        {"in the place of a body gone",
         [this](Rigidbody* rb) {
             // Another body leaves; the one made after it takes its place in the physics step.
             rb->gameObject->SetActive(false);
             Body()->isKinematic = true;
             rb->gameObject->SetActive(true);
         }},
    };
    constexpr int kBodies = 9;  // more than one waiting in every turn of the poll
    for (const Case& c : cases) {
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < kBodies; ++i) {
            bodies.push_back(Body({static_cast<float>(i), 0, 0}));
            bodies.back()->isKinematic = true;
        }
        // The bodies are treated one after another, and a case may run steps itself, so the others
        // wait at rest meanwhile.
        for (Rigidbody* rb : bodies) c.rest(rb);
        Steps(5);
        // Heights are recorded because a body caught while falling rests below zero; both checks
        // compare against its own height.
        std::vector<float> heights;
        heights.reserve(bodies.size());
        for (Rigidbody* rb : bodies) heights.push_back(rb->transform->position().y);
        Steps(5);
        for (int i = 0; i < kBodies; ++i)
            ASSERT_EQ(bodies[i]->transform->position().y, heights[i]) << c.how << ": body " << i << " moved at rest";

        for (Rigidbody* rb : bodies) rb->isKinematic = false;  // all let go in one step
        Steps(static_cast<int>(PhysicsSystem::kKinematicPollSteps));
        for (int i = 0; i < kBodies; ++i)
            EXPECT_LT(bodies[i]->transform->position().y, heights[i]) << c.how << ": body " << i << " still waits";
        // The bodies leave before the next case, with a step for the physics to notice.
        for (Rigidbody* rb : bodies) engine.Destroy(rb->gameObject);
        Steps(1);
    }
}

// The step looks among the bodies at rest only after one was switched off kinematic: every way
// of switching it off must be seen, also after a long quiet time.
TEST_F(RigidbodyTest, ABodyLetGoInAnyWayFallsWithinThePoll) {
    // Was never kinematic, so its flag can serve as the source of the copy case; without gravity
    // it stays where it is.
    Rigidbody* loose = Body({0, 100, 0});
    loose->useGravity = false;
    const TypeInfo* type = TypeRegistry::Instance().Of(*loose);
    ASSERT_NE(type, nullptr);
    const FieldInfo* field = type->FindField("isKinematic");
    ASSERT_NE(field, nullptr);
    struct Case {
        const char* how;
        std::function<void(Rigidbody&)> letGo;
    };
    const std::vector<Case> cases = {
        {"assigned", [](Rigidbody& rb) { rb.isKinematic = false; }},
        {"copied from a loose body", [&](Rigidbody& rb) { rb.isKinematic = loose->isKinematic; }},
        {"by name, as a scene file or a script sets it",
         [&](Rigidbody& rb) { EXPECT_EQ(field->set(rb, Json(false), GlobalResolver()), ""); }},
    };
    for (const Case& c : cases) {
        Rigidbody* rb = Body({0, 0, 0});
        rb->isKinematic = true;
        Steps(200);  // every turn of the poll has long looked and found nothing
        ASSERT_EQ(rb->transform->position().y, 0.0f) << c.how;
        // The reflected getter must agree with the flag before and after the release, whichever
        // way it was written.
        EXPECT_EQ(field->get(*rb), Json(true));
        c.letGo(*rb);
        EXPECT_EQ(field->get(*rb), Json(false));
        Steps(static_cast<int>(PhysicsSystem::kKinematicPollSteps));
        EXPECT_LT(rb->transform->position().y, 0.0f) << c.how;
        engine.Destroy(rb->gameObject);
        Steps(1);
    }
}

TEST_F(RigidbodyTest, SpinTurnsTheBody) {
    Rigidbody* rb = Body();
    rb->useGravity = false;
    // Drag would slow the spin and spoil the exact half turn: pi rad/s for 50 steps of 0.02 s is
    // 180 degrees, which takes forward from +z to -z.
    rb->angularDrag = 0;
    rb->angularVelocity = {0, 3.14159265f, 0};
    Steps(50);
    Vector3 f = rb->transform->forward();
    EXPECT_NEAR(f.z, -1.0f, 1e-3f);
    rb->AddTorque({0, 0, 4}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->angularVelocity.z, 4.0f, 1e-6f);
}

TEST_F(RigidbodyTest, ABodyUnderATurnedAndScaledParentFallsInWorldSpace) {
    GameObject* parent = engine.CreateGameObject("parent");
    parent->transform.localPosition = {5, 0, 0};
    parent->transform.SetLocalEulerAngles({0, 0, 90});
    parent->transform.localScale = {2, 2, 2};
    Rigidbody* rb = Body({1, 0, 0}, &parent->transform);
    Vector3 start = rb->transform->position();
    // The child's (1, 0, 0) is doubled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and moved
    // to (5, 2, 0).
    EXPECT_NEAR(start.y, 2.0f, 1e-5f);
    Steps(50);
    Vector3 end = rb->transform->position();
    // Applying the fall in local space would push the body along world x, because the parent's
    // turn maps local -y to +x, and the scale would double the distance.
    EXPECT_NEAR(end.x, start.x, 1e-4f);
    EXPECT_NEAR(start.y - end.y, 4.905f, 0.15f);
}

}  // namespace
