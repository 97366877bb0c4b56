#pragma once
// Places glyphs of a text in a box: alignment, line breaks, word wrap and shrink-to-fit. Sizes are
// in pixels from ascent to descent; positions y down.
#include "render/Font.h"
#include "render/UiRect.h"

#include <string_view>
#include <vector>

namespace strata {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 40.0f;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = false;         // break lines at spaces to fit the box width
    bool shrinkToFit = false;  // scale down (never up) until the text fits the box
    // Shrinking stops at this size at the latest when the text fits there (a label drawn larger
    // than laid out comes back to its laid-out size, not below); 0: no such size.
    float fitFloor = 0.0f;
    float lineSpacing = 1.0f;
};

struct GlyphQuad {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 uv0{0.0f}, uv1{0.0f};
};

struct TextBlock {
    std::vector<GlyphQuad> quads;
    glm::vec2 size{0.0f};      // of the laid-out text
    float appliedSize = 0.0f;  // after shrink-to-fit
    int lineCount = 0;
};

class TextLayout {
public:
    // Width of a single line (no line breaks are interpreted).
    static float LineWidth(const Font& font, std::string_view line, float size);
    static std::vector<std::string_view> SplitLines(const Font& font, std::string_view text, float size,
                                                    float wrapWidth);
    // Widest line and total height; wrapWidth 0 means no wrapping.
    static glm::vec2 Measure(const Font& font, std::string_view text, float size, float wrapWidth = 0);
    static float LineHeight(const Font& font, float size, float lineSpacing = 1.0f);
    static TextBlock Layout(const Font& font, std::string_view text, const UiRect& box, const TextStyle& style);
};

}  // namespace strata
