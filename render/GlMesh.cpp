/*
 * Holds one mesh in GPU buffers and draws many instances of it in one call. Upload comes first and
 * records the vertex layout in a vertex array: locations 0 to 2 advance per vertex, 3 to 10 per
 * instance. BindInstances then binds that array and aims the instance locations at a batch, and
 * Draw relies on it still being bound.
 */
#include "render/GlMesh.h"

#include "render/InstanceBatcher.h"

#include <algorithm>
#include <cstddef>

namespace strata {

// The checks let a mesh that was never uploaded be destroyed without any GL call.
GlMesh::~GlMesh() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
}

void GlMesh::Upload(const MeshData& mesh) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it has to be made while _vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Only enabled here; their pointers come from BindInstances, which must run before the first
    // draw.
    for (GLuint a = 3; a <= 10; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    _indexCount = static_cast<GLsizei>(mesh.indices.size());
    // Open shapes (a plane, a card) are seen from both sides.
    const glm::vec3 extent = mesh.boundsMax - mesh.boundsMin;
    // A plane lying in x and y has a z extent of 0 and so counts as open.
    _doubleSided = extent.x < 1e-4f || extent.y < 1e-4f || extent.z < 1e-4f;
    _boundingRadius = std::max(glm::length(mesh.boundsMin), glm::length(mesh.boundsMax));
}

void GlMesh::BindInstances(GLuint instanceBuffer, std::size_t offset) const {
    glBindVertexArray(_vao);
    if (_instanceBuffer == instanceBuffer && _instanceOffset == offset) return;
    _instanceBuffer = instanceBuffer;
    _instanceOffset = offset;
    // glVertexAttribPointer records the buffer bound at that moment, so this bind must precede the
    // pointers.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    auto at = [&](std::size_t field) { return reinterpret_cast<void*>(offset + field); };
    // A mat4 attribute takes four locations, one for each column: 3 to 6.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(InstanceData, model) + c * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, emission)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, uvTransform)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, flags)));
}

void GlMesh::Draw(std::uint32_t instances) const {
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances));
}

}  // namespace strata
