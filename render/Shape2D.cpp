/*
 * Measures how far a point lies from the edge of a shape, and rotates points about the origin. The
 * functions are pure and share no state.
 */
#include "render/Shape2D.h"

#include <cmath>

namespace strata::Shape2D {

float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    // q is measured from the box shrunk by radius. With half (10, 5) and radius 2, a point 10
    // right of the centre gives q = (2, -3) and 2 + 0 - 2 = 0: on the edge.
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + glm::min(glm::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 ab = b - a, ap = p - a;
    // The lower bound keeps a == b from dividing by zero; t is then 0 and the shape is a circle
    // around a.
    const float t = glm::clamp(glm::dot(ap, ab) / glm::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
    return glm::length(ap - ab * t) - radius;
}

float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points) {
    float nearest = 1e30f;
    bool inside = false;
    // j trails i and starts at the last point, which closes the outline. With no points the loop
    // does not run and the result is 1e30.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const glm::vec2 a = points[j], b = points[i];
        const glm::vec2 ab = b - a, ap = p - a;
        const float t = glm::clamp(glm::dot(ap, ab) / glm::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
        nearest = glm::min(nearest, glm::length(ap - ab * t));
        // Even-odd rule along a ray towards +x.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * ab.x / ab.y) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

glm::vec2 Rotate(glm::vec2 p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace strata::Shape2D
