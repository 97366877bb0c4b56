#pragma once
// Signed distances of 2D shapes (negative inside), the building blocks of the procedural icons.
#include <glm/glm.hpp>

#include <initializer_list>
#include <vector>

namespace strata::Shape2D {

float Circle(glm::vec2 p, glm::vec2 centre, float radius);
// A box with corners rounded by `radius`; `half` is its half size.
float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius);
// A line from a to b with round ends of `radius`.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points);
glm::vec2 Rotate(glm::vec2 p, float radians);

inline float Union(float a, float b) { return glm::min(a, b); }
inline float Subtract(float a, float b) { return glm::max(a, -b); }
inline float Intersect(float a, float b) { return glm::max(a, b); }

}  // namespace strata::Shape2D
