#include "render/scene/SceneOcclusion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace strata {
namespace {

// Where the segment p + t·d (t in 0..1) enters the box of half size `half` around the origin.
bool SegmentHitsBox(glm::vec3 p, glm::vec3 d, glm::vec3 half, float& enter) {
    float t0 = 0.0f, t1 = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-9f) {
            if (std::abs(p[axis]) > half[axis]) return false;
            continue;
        }
        float a = (-half[axis] - p[axis]) / d[axis], b = (half[axis] - p[axis]) / d[axis];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    enter = t0;
    return true;
}

}  // namespace

glm::vec3 SceneOcclusion::HalfExtent(std::string_view mesh) {
    if (mesh == "cylinder" || mesh == "capsule") return {0.5f, 1.0f, 0.5f};
    if (mesh == "plane" || mesh == "disc") return {0.5f, 0.0f, 0.5f};
    if (mesh == "quad") return {0.5f, 0.5f, 0.0f};
    return glm::vec3(0.5f);
}

bool SceneOcclusion::Crosses(const MeshDraw& m, glm::vec3 eye, glm::vec3 point, float margin) {
    const glm::vec3 ray = point - eye;
    const float length = glm::length(ray);
    if (length <= margin) return false;
    const float limit = 1.0f - margin / length;  // of the segment, in 0..1
    const glm::vec3 half = HalfExtent(m.mesh);
    // The box's bounds in the world first: most meshes are nowhere near the ray.
    const glm::vec3 centre(m.model[3]);
    const glm::vec3 reach = glm::abs(glm::vec3(m.model[0])) * half.x + glm::abs(glm::vec3(m.model[1])) * half.y +
                            glm::abs(glm::vec3(m.model[2])) * half.z;
    float enter = 0.0f;
    if (!SegmentHitsBox(eye - centre, ray, reach, enter) || enter >= limit) return false;
    // Then the box itself, in the mesh's own units.
    const float det = glm::determinant(glm::mat3(m.model));
    if (std::abs(det) < 1e-12f) return false;
    const glm::mat4 inverse = glm::inverse(m.model);
    const glm::vec3 from(inverse * glm::vec4(eye, 1.0f));
    const glm::vec3 to(inverse * glm::vec4(point, 1.0f));
    return SegmentHitsBox(from, to - from, half, enter) && enter < limit;
}

bool SceneOcclusion::Hidden(const std::vector<MeshDraw>& meshes, std::size_t count, glm::vec3 eye, glm::vec3 point,
                            float margin) {
    for (std::size_t i = 0; i < std::min(count, meshes.size()); ++i) {
        const MeshDraw& m = meshes[i];
        if (m.material.color.a < 0.99f) continue;  // see-through
        if (Crosses(m, eye, point, margin)) return true;
    }
    return false;
}

}  // namespace strata
