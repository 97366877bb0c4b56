#pragma once
// The drawings of the game's icons and particle sprites. Glyph-like icons (gear, play, close...) are
// white so the caller tints them; coin, gem, pickaxe and lightning carry their own colours.
#include "render/IconPainter.h"

#include <string>
#include <string_view>
#include <vector>

namespace strata {

class IconArt {
public:
    static const std::vector<std::string>& Names();
    // False for an unknown name (the tile stays empty).
    static bool Paint(std::string_view name, IconPainter& painter);
};

}  // namespace strata
