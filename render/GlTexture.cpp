/*
 * Owns one GL texture name, made on the first Upload and reused by later ones, which replace the
 * image and its sampling settings.
 */
#include "render/GlTexture.h"

namespace strata {

GlTexture::~GlTexture() {
    if (_id) glDeleteTextures(1, &_id);
}

void GlTexture::Upload(const PixelImage& image, bool repeat, bool mipmaps) {
    if (!_id) glGenTextures(1, &_id);
    glBindTexture(GL_TEXTURE_2D, _id);
    // Rows are tightly packed. The default alignment of 4 would misread a one-channel image 5
    // pixels wide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool grey = image.channels == 1;
    glTexImage2D(GL_TEXTURE_2D, 0, grey ? GL_R8 : GL_RGBA8, image.width, image.height, 0, grey ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels.data());
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

// Leaves this unit active, so later texture calls act on it.
void GlTexture::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, _id);
}

}  // namespace strata
