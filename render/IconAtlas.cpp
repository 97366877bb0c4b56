/*
 * Lays the icons out as a grid of square tiles, eight to a row, has IconArt draw into each through
 * an IconPainter, and keeps the texture coordinates by name for Find. Build must run before
 * lookups can succeed.
 */
#include "render/IconAtlas.h"

#include "render/IconArt.h"

namespace strata {

void IconAtlas::Build(int tileSize) {
    const auto& names = IconArt::Names();
    const int columns = 8;
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    // Doubled up to a power of two: 20 names at tile size 128 need 3 rows, 384 pixels, so the
    // height becomes 512.
    int height = 1;
    while (height < rows * tileSize) height *= 2;
    _pixels = PixelImage(columns * tileSize, height, 4);
    // emplace keeps an existing key, so a rebuild at another size needs the map emptied first.
    _regions.clear();
    // Padding keeps mipmaps from bleeding one icon into the next.
    const int padding = tileSize / 16;
    const float w = static_cast<float>(_pixels.width), h = static_cast<float>(_pixels.height);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int x = static_cast<int>(i % columns) * tileSize, y = static_cast<int>(i / columns) * tileSize;
        IconPainter painter(_pixels, x, y, tileSize, padding);
        IconArt::Paint(names[i], painter);
        IconRegion region;
        region.uv0 = {static_cast<float>(x + padding) / w, static_cast<float>(y + padding) / h};
        region.uv1 = {static_cast<float>(x + tileSize - padding) / w, static_cast<float>(y + tileSize - padding) / h};
        _regions.emplace(names[i], region);
    }
    if (const IconRegion* white = Find("white")) {
        // Keeps the middle half of the tile, so filtering at the spot's edge still reads white.
        const glm::vec2 mid = (white->uv0 + white->uv1) * 0.5f, span = (white->uv1 - white->uv0) * 0.25f;
        _solid = {mid - span, mid + span};
    }
}

const IconRegion* IconAtlas::Find(std::string_view name) const {
    static const std::pair<std::string_view, std::string_view> aliases[] = {
        {"speed", "lightning"}, {"hire", "person"}, {"shop", "cart"}, {"x", "close"}};
    for (const auto& [alias, real] : aliases)
        if (name == alias) name = real;
    auto it = _regions.find(name);
    return it == _regions.end() ? nullptr : &it->second;
}

}  // namespace strata
