#pragma once
// A 2D texture uploaded from a PixelImage (1 channel -> R8, 4 channels -> RGBA8), mipmapped.
#include "render/PixelImage.h"

#include <GLES3/gl3.h>

namespace strata {

class GlTexture {
public:
    GlTexture() = default;
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    void Upload(const PixelImage& image, bool repeat, bool mipmaps = true);
    void Bind(int unit) const;
    GLuint Id() const { return _id; }

private:
    GLuint _id = 0;
};

}  // namespace strata
