#pragma once
// Textures made in code, all seamless: "white", "stone" (speckled noise), "gold" (warm metal with
// diagonal sheen bands, scroll its offset to make the sheen run), "stripes" (track and conveyor bands),
// "planks" (wood for the house and the carts).
#include "render/PixelImage.h"

#include <string>
#include <string_view>
#include <vector>

namespace strata {

class TextureFactory {
public:
    // An empty image for an unknown name.
    static PixelImage Make(std::string_view name);
    static std::vector<std::string> Names();

private:
    static PixelImage White();
    static PixelImage Stone();
    static PixelImage Gold();
    static PixelImage Stripes();
    static PixelImage Planks();
};

}  // namespace strata
