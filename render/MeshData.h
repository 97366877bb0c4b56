#pragma once
// A mesh on the CPU side: flat-shaded triangles (each face has its own vertices so normals stay crisp).
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace strata {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Adds one face with its own normal; the winding is counter-clockwise seen from outside.
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    // Builds flat faces from shared positions, e.g. a displaced sphere.
    void AddIndexedFaces(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& faces);
    void ComputeBounds();
};

}  // namespace strata
