#pragma once
// A mesh on the GPU: its vertex array with the per-instance attributes attached to a shared buffer.
#include "render/MeshData.h"

#include <GLES3/gl3.h>

#include <cstddef>

namespace strata {

class GlMesh {
public:
    GlMesh() = default;
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Upload(const MeshData& mesh);
    // Points the instance attributes at `offset` bytes into `instanceBuffer`: ES 3.0 has no base
    // instance, so each batch re-points them instead. The vertex array keeps the pointers, so a
    // batch at the same place as last time (the next pass, the next steady frame) only binds.
    void BindInstances(GLuint instanceBuffer, std::size_t offset) const;
    void Draw(std::uint32_t instances) const;
    GLsizei IndexCount() const { return _indexCount; }
    bool DoubleSided() const { return _doubleSided; }
    // The radius around the mesh's origin that holds all of it.
    float BoundingRadius() const { return _boundingRadius; }

private:
    GLuint _vao = 0, _vbo = 0, _ibo = 0;
    GLsizei _indexCount = 0;
    bool _doubleSided = false;
    float _boundingRadius = 0.0f;
    mutable GLuint _instanceBuffer = 0;
    mutable std::size_t _instanceOffset = 0;
};

}  // namespace strata
