/*
 * Turns a text and a box into positioned glyph quads. Layout settles the font size first, then
 * splits the text into lines at that size, then walks each line with a pen. Splitting, fitting and
 * aligning all rest on LineWidth, so its advance and kerning rules must match those of the pen
 * loop in Layout. Nothing is kept between calls.
 */
#include "render/TextLayout.h"

#include "render/Utf8.h"

#include <algorithm>

namespace strata {
namespace {

// Factor from baked font pixels to the wanted size: a bake size of 80 drawn at 40 gives 0.5. A
// font without a bake size gives 0, so its text measures as zero wide.
float Scale(const Font& font, float size) { return font.BakeSize() > 0 ? size / font.BakeSize() : 0.0f; }

}  // namespace

// Characters the font lacks add no width and leave previous alone, so kerning applies between the
// glyphs on either side of them. A previous of 0 means no glyph has come yet.
float TextLayout::LineWidth(const Font& font, std::string_view line, float size) {
    const float k = Scale(font, size);
    float width = 0;
    std::uint32_t previous = 0;
    for (std::size_t pos = 0; pos < line.size();) {
        const std::uint32_t cp = Utf8::Next(line, pos);
        const Glyph* glyph = font.Find(cp);
        if (!glyph) continue;
        width += (glyph->advance + (previous ? font.Kerning(previous, cp) : 0.0f)) * k;
        previous = cp;
    }
    return width;
}

// The lines are views into text, so its characters must outlive the result. There is at least one
// line, even for an empty text, which lets callers compute lines.size() - 1 without wrapping below
// zero. A trailing newline gives an empty last line.
std::vector<std::string_view> TextLayout::SplitLines(const Font& font, std::string_view text, float size,
                                                     float wrapWidth) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (wrapWidth <= 0 || LineWidth(font, paragraph, size) <= wrapWidth) {
            lines.push_back(paragraph);
        } else {
            // Greedy: take words while they fit; a single word wider than the box gets its own line.
            std::size_t lineStart = 0, lastBreak = std::string_view::npos;
            // i runs one past the last character so that the end of the paragraph is tested like a
            // space. With every character 10 wide and a wrapWidth of 50, "aa bb cc" passes at "aa
            // bb" (50), fails at the end (80), and is cut at the second space into "aa bb" and
            // "cc". The space at a cut belongs to neither line.
            for (std::size_t i = 0; i <= paragraph.size(); ++i) {
                if (i != paragraph.size() && paragraph[i] != ' ') continue;
                if (LineWidth(font, paragraph.substr(lineStart, i - lineStart), size) > wrapWidth &&
                    lastBreak != std::string_view::npos && lastBreak > lineStart) {
                    lines.push_back(paragraph.substr(lineStart, lastBreak - lineStart));
                    lineStart = lastBreak + 1;
                }
                lastBreak = i;
            }
            lines.push_back(paragraph.substr(lineStart));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// Descent is subtracted because it is negative below the baseline.
float TextLayout::LineHeight(const Font& font, float size, float lineSpacing) {
    return (font.Ascent() - font.Descent() + font.LineGap()) * Scale(font, size) * lineSpacing;
}

glm::vec2 TextLayout::Measure(const Font& font, std::string_view text, float size, float wrapWidth) {
    const std::vector<std::string_view> lines = SplitLines(font, text, size, wrapWidth);
    float width = 0;
    for (std::string_view line : lines) width = std::max(width, LineWidth(font, line, size));
    // The last line counts as size rather than a full line height. Line spacing is 1 here, so the
    // height agrees with Layout only for styles with that spacing.
    const float height = static_cast<float>(lines.size() - 1) * LineHeight(font, size) + size;
    return {width, height};
}

TextBlock TextLayout::Layout(const Font& font, std::string_view text, const UiRect& box, const TextStyle& style) {
    TextBlock block;
    // The returned block has no quads, and its lineCount and appliedSize are 0.
    if (!font.Loaded() || style.size <= 0) return block;
    float size = style.size;
    const float wrapWidth = style.wrap ? box.width : 0.0f;
    if (style.shrinkToFit) {
        // Measured as laid out below, the lines' own spacing included; half a pixel over is
        // rounding, not an overflow anyone sees.
        auto measure = [&](float s) {
            const std::vector<std::string_view> lines = SplitLines(font, text, s, wrapWidth);
            float width = 0;
            for (std::string_view line : lines) width = std::max(width, LineWidth(font, line, s));
            return glm::vec2(width, static_cast<float>(lines.size() - 1) * LineHeight(font, s, style.lineSpacing) + s);
        };
        // A box side of zero or less sets no limit in that direction.
        auto fits = [&](float s) {
            const glm::vec2 m = measure(s);
            return (m.x <= box.width + 0.5f || box.width <= 0) && (m.y <= box.height + 0.5f || box.height <= 0);
        };
        if (!fits(size)) {
            const glm::vec2 natural = measure(size);
            float fit = 1.0f;
            if (natural.x > box.width && box.width > 0) fit = std::min(fit, box.width / natural.x);
            if (natural.y > box.height && box.height > 0) fit = std::min(fit, box.height / natural.y);
            // From here high is a size known not to fit, and low is the candidate. Text measuring
            // 200 x 40 in a 100 x 40 box at size 40 gives fit 0.5 and low 20.
            float low = size * fit, high = size;
            // The scaled size may still miss by a hair (the lines' spacing, a word kept whole);
            // step down until it fits.
            for (int step = 0; step < 16 && low > 1.0f && !fits(low); ++step) low *= 0.9f;
            // The floor replaces low only when it lies between the two bounds and fits, so it can
            // raise the result but never lower it.
            if (style.fitFloor > low && style.fitFloor < high && fits(style.fitFloor)) low = style.fitFloor;
            // Shrinking by the wrapped height overshoots: smaller words need fewer lines. A few
            // halvings find the largest size that fits.
            if (wrapWidth > 0) {
                // Each pass halves the gap between low and high, so six passes bring a gap of 32
                // down to 0.5. Without wrapping the line breaks do not depend on the size and the
                // text scales evenly, so no search is needed.
                for (int step = 0; step < 6 && high - low > 0.5f; ++step) {
                    const float middle = 0.5f * (low + high);
                    (fits(middle) ? low : high) = middle;
                }
            }
            size = low;
        }
    }
    const float k = Scale(font, size);
    // Split again, because the final size may break the lines elsewhere than the first one did.
    const std::vector<std::string_view> lines = SplitLines(font, text, size, wrapWidth);
    const float lineHeight = LineHeight(font, size, style.lineSpacing);
    const float between = static_cast<float>(lines.size() - 1) * lineHeight;

    // Middle centres the capital letters, which is where a reader sees the middle of a label.
    float baseline = 0;
    // Finds the baseline of the first line. For Middle, one line with capitals 20 high in a box
    // 100 high gets a baseline 60 below the top, so the capitals span 40 to 60. Bottom puts the
    // last line's descent on the lower edge, then goes up by the lines between.
    switch (style.valign) {
        case TextVAlign::Top: baseline = box.y + font.Ascent() * k; break;
        case TextVAlign::Middle: baseline = box.y + (box.height - between + font.CapHeight() * k) * 0.5f; break;
        case TextVAlign::Bottom: baseline = box.Bottom() + font.Descent() * k - between; break;
    }

    float widest = 0;
    for (std::string_view line : lines) {
        const float width = LineWidth(font, line, size);
        widest = std::max(widest, width);
        float pen = box.x;
        if (style.align == TextAlign::Center) pen = box.x + (box.width - width) * 0.5f;
        else if (style.align == TextAlign::Right) pen = box.Right() - width;
        std::uint32_t previous = 0;
        for (std::size_t pos = 0; pos < line.size();) {
            const std::uint32_t cp = Utf8::Next(line, pos);
            const Glyph* glyph = font.Find(cp);
            if (!glyph) continue;
            if (previous) pen += font.Kerning(previous, cp) * k;
            // Glyphs without an area, such as a space, get no quad but still move the pen.
            if (glyph->size.x > 0) {
                GlyphQuad q;
                q.min = {pen + glyph->offset.x * k, baseline + glyph->offset.y * k};
                q.max = q.min + glyph->size * k;
                q.uv0 = glyph->uv0;
                q.uv1 = glyph->uv1;
                block.quads.push_back(q);
            }
            pen += glyph->advance * k;
            previous = cp;
        }
        baseline += lineHeight;
    }
    // The same height formula as in measure above, so the reported size is the one the fit was
    // judged by.
    block.size = {widest, between + size};
    block.appliedSize = size;
    block.lineCount = static_cast<int>(lines.size());
    return block;
}

}  // namespace strata
