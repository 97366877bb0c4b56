#pragma once
// All icons and particle sprites in one premultiplied RGBA texture, so the whole UI draws with one
// texture and particles of every shape share a batch.
#include "render/PixelImage.h"

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <string_view>

namespace strata {

struct IconRegion {
    glm::vec2 uv0{0.0f};  // top left
    glm::vec2 uv1{1.0f};  // bottom right
};

class IconAtlas {
public:
    void Build(int tileSize = 128);
    const PixelImage& Pixels() const { return _pixels; }
    // Drops the pixels once they are in a texture; the size and the regions stay. Build makes
    // them again.
    void ReleasePixels() { _pixels.pixels = {}; }
    // Null for an unknown icon; "speed", "hire", "shop" and "x" name the same art as lightning,
    // person, cart and close.
    const IconRegion* Find(std::string_view name) const;
    // An opaque white spot for untextured quads.
    const IconRegion& Solid() const { return _solid; }

private:
    PixelImage _pixels;
    std::map<std::string, IconRegion, std::less<>> _regions;
    IconRegion _solid;
};

}  // namespace strata
