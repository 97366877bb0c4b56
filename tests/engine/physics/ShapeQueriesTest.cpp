/*
 * Checks the exact overlap test between spheres, boxes and capsules, and the bounds of turned
 * shapes, without an engine or a scene. Three small builders fill a WorldShape directly in world
 * space, and a table of pairs placed just inside and just outside contact is passed to
 * ShapesOverlap in both orders.
 */
#include "engine/physics/ShapeQueries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace strata;

namespace {

WorldShape Sphere(Vector3 c, float r) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = c;
    s.radius = r;
    return s;
}

// Takes half extents and Euler angles in degrees. The columns of the rotation matrix are the box's
// own axes in world space, which is what axis holds; they have unit length, so size lives in half
// alone.
WorldShape Box(Vector3 c, Vector3 half, Vector3 euler = {0, 0, 0}) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = c;
    s.half = half;
    glm::mat3 m = glm::mat3_cast(math::Euler(euler));
    for (int i = 0; i < 3; ++i) s.axis[i] = m[i];
    return s;
}

// a and b are the ends of the inner segment, not the tips: the round caps reach r further. From
// (0, -1, 0) to (0, 1, 0) with r = 0.5 the shape is 3 long.
WorldShape Capsule(Vector3 a, Vector3 b, float r) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = r;
    return s;
}

struct OverlapCase {
    std::string name;
    WorldShape s, t;
    bool overlaps;
};

TEST(ShapeQueriesTest, OverlapsAreExactNearTheSurface) {
    const Vector3 unit{0.5f, 0.5f, 0.5f};
    // Touching counts as overlap. The distances follow from the unit box: its corner lies 0.866
    // from (1, 1, 1), so a radius of 0.85 misses and 0.87 hits. Two boxes meeting edge to edge
    // each reach 0.707, together 1.414, which lies between 1.38 and 1.46. A capsule axis at (0.6,
    // 0.6) is 0.141 from the box edge, within 0.15, but 0.170 away at (0.62, 0.62).
    const std::vector<OverlapCase> cases = {
        {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({2, 0, 0}, 1), true},
        {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.01f, 0, 0}, 1), false},
        // Beyond a box corner the sphere must reach the corner itself, not just the bounds.
        {"sphere at a corner", Box({0, 0, 0}, unit), Sphere({1, 1, 1}, 0.85f), false},
        {"sphere reaching a corner", Box({0, 0, 0}, unit), Sphere({1, 1, 1}, 0.87f), true},
        {"sphere inside a box", Box({0, 0, 0}, {2, 2, 2}), Sphere({0.5f, 0, 0}, 0.1f), true},
        {"sphere by a turned box", Box({0, 0, 0}, unit, {0, 45, 0}), Sphere({0.75f, 0, 0.75f}, 0.3f), false},
        {"sphere by a turned box's face", Box({0, 0, 0}, unit, {0, 45, 0}), Sphere({0.6f, 0, 0.6f}, 0.4f), true},
        {"boxes face to face", Box({0, 0, 0}, unit), Box({1, 0, 0}, unit), true},
        {"boxes apart", Box({0, 0, 0}, unit), Box({1.02f, 0, 0}, unit), false},
        // Crossed edges one over the other: only the cross product of the edges separates them.
        {"edges passing", Box({0, 0, 0}, unit, {0, 0, 45}), Box({0, 1.46f, 0}, unit, {45, 0, 0}), false},
        {"edges crossing", Box({0, 0, 0}, unit, {0, 0, 45}), Box({0, 1.38f, 0}, unit, {45, 0, 0}), true},
        {"turned boxes meeting", Box({0, 0, 0}, unit, {0, 0, 45}), Box({1.2f, 0, 0}, unit, {0, 0, 45}), true},
        {"capsule across a box", Box({0, 0, 0}, unit), Capsule({-3, 0.6f, 0}, {3, 0.6f, 0}, 0.15f), true},
        {"capsule over a box", Box({0, 0, 0}, unit), Capsule({-3, 0.7f, 0}, {3, 0.7f, 0}, 0.15f), false},
        {"capsule past a box edge", Box({0, 0, 0}, unit), Capsule({0.6f, 0.6f, -3}, {0.6f, 0.6f, 3}, 0.15f), true},
        {"capsule clear of a box edge", Box({0, 0, 0}, unit), Capsule({0.62f, 0.62f, -3}, {0.62f, 0.62f, 3}, 0.15f),
         false},
        {"capsule end near a box", Box({0, 0, 0}, unit), Capsule({0, 0, 0.8f}, {0, 0, 3}, 0.31f), true},
        {"capsule end short of a box", Box({0, 0, 0}, unit), Capsule({0, 0, 0.8f}, {0, 0, 3}, 0.29f), false},
        {"capsule and sphere", Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), Sphere({0, 1.9f, 0}, 0.5f), true},
        {"capsule and sphere apart", Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), Sphere({1.1f, 0, 0}, 0.5f), false},
        {"crossed capsules", Capsule({-1, 0, 0}, {1, 0, 0}, 0.2f), Capsule({0, -1, 0.39f}, {0, 1, 0.39f}, 0.2f), true},
        {"crossed capsules apart", Capsule({-1, 0, 0}, {1, 0, 0}, 0.2f), Capsule({0, -1, 0.41f}, {0, 1, 0.41f}, 0.2f),
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShapesOverlap(c.s, c.t), c.overlaps) << c.name;
        // The answer must not depend on which shape comes first, though the two may be of
        // different kinds.
        EXPECT_EQ(ShapesOverlap(c.t, c.s), c.overlaps) << c.name << " (swapped)";
    }
}

TEST(ShapeQueriesTest, BoundsHoldTheTurnedShapes) {
    // Turned by 90 degrees, the half extents 1 and 0.5 trade places: x runs from 0.5 to 1.5 and y
    // from -1 to 1. The turn goes through trigonometry, hence the tolerance.
    Aabb b = Box({1, 0, 0}, {1, 0.5f, 0.5f}, {0, 0, 90}).Bounds();
    EXPECT_NEAR(b.min.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.max.y, 1.0f, 1e-5f);
    Aabb c = Capsule({0, 0, 0}, {0, 2, 0}, 0.5f).Bounds();
    // The bounds are those of the segment grown by the radius on all sides, so y runs from 0 - 0.5
    // to 2 + 0.5.
    EXPECT_EQ(c.min, Vector3(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(c.max, Vector3(0.5f, 2.5f, 0.5f));
}

}  // namespace
