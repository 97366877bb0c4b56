#include "render/MeshData.h"

#include <cmath>

namespace strata {
namespace {

// Box projection by the face's main axis: textures keep their density on any face of any shape.
glm::vec2 ProjectUv(const glm::vec3& p, const glm::vec3& n) {
    const glm::vec3 a = glm::abs(n);
    if (a.x >= a.y && a.x >= a.z) return {p.z * (n.x >= 0 ? -1.0f : 1.0f) + 0.5f, p.y + 0.5f};
    if (a.y >= a.z) return {p.x + 0.5f, p.z * (n.y >= 0 ? -1.0f : 1.0f) + 0.5f};
    return {p.x * (n.z >= 0 ? 1.0f : -1.0f) + 0.5f, p.y + 0.5f};
}

glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len > 1e-12f) return n / len;
    // A sliver left by a cut: it covers no pixels, so any outward guess will do.
    const glm::vec3 centre = (a + b + c) / 3.0f;
    const float cl = glm::length(centre);
    return cl > 1e-12f ? centre / cl : glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace

void MeshData::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 n = FaceNormal(a, b, c);
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec3* p : {&a, &b, &c}) vertices.push_back({*p, n, ProjectUv(*p, n)});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void MeshData::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    const glm::vec3 n = FaceNormal(a, b, c);
    // A bent quad is two faces, each with its own normal.
    if (glm::dot(n, FaceNormal(a, c, d)) < 0.99999f) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
        return;
    }
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec3* p : {&a, &b, &c, &d}) vertices.push_back({*p, n, ProjectUv(*p, n)});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshData::AddIndexedFaces(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& faces) {
    for (std::size_t i = 0; i + 2 < faces.size(); i += 3)
        AddTriangle(positions[faces[i]], positions[faces[i + 1]], positions[faces[i + 2]]);
}

void MeshData::ComputeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = glm::vec3(0.0f);
        return;
    }
    boundsMin = boundsMax = vertices.front().position;
    for (const MeshVertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

}  // namespace strata
