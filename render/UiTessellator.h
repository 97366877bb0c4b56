#pragma once
// Turns UI draw lists into one UiMesh: canvas pixels to framebuffer pixels, text laid out with the
// font, icons looked up in the atlas, clip rectangles into batches.
#include "render/Font.h"
#include "render/IconAtlas.h"
#include "render/UiDrawList.h"
#include "render/UiMesh.h"

#include <set>
#include <string>

namespace strata {

class UiTessellator {
public:
    UiTessellator(const Font& font, const IconAtlas& icons) : _font(font), _icons(icons) {}

    // Appends a list drawn at `scale` framebuffer pixels per canvas pixel; clips do not leak between lists.
    void Append(const UiDrawList& list, float scale, UiMesh& out);

private:
    void AddBox(const UiRoundedRect& box, float scale, UiMesh& out);
    void AddImage(const UiImage& image, float scale, UiMesh& out);
    void AddText(const UiText& text, float scale, UiMesh& out);
    void AddShadow(const UiRect& rect, float radius, const UiShadow& shadow, float scale, UiMesh& out);
    void StartBatch(UiMesh& out);

    const Font& _font;
    const IconAtlas& _icons;
    std::vector<UiRect> _clips;
    std::set<std::string, std::less<>> _warnedIcons;
};

}  // namespace strata
