#pragma once
// The depth map of the sun's view: what it cannot see lies in shadow. Sampled with comparison, so
// the hardware filters its edges.
#include <GLES3/gl3.h>

namespace strata {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Ensure(int size);
    void Bind() const;
    GLuint Texture() const { return _texture; }
    int Size() const { return _size; }

private:
    int _size = 0;
    GLuint _fbo = 0, _texture = 0;
};

}  // namespace strata
