/*
 * Bakes one real font and measures laid-out text against it, so expected widths and shifts are
 * computed from the font's own metrics instead of fixed pixel values. Most tests share the font
 * that TestFont loads once, and the failure tests make their own Font objects. The checks build on
 * each other: first the atlas and glyph metrics, then line widths, then alignment, wrapping and
 * shrinking, which rely on those widths. UTF-8 decoding is tested both alone and through layout.
 * The last test loads the same bytes in slices and compares the result with the shared font.
 */
#include "engine/log/Debug.h"
#include "render/Font.h"
#include "render/TextLayout.h"
#include "render/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

using namespace strata;

namespace {

// The font is baked on the first call and kept for the whole run, so tests must treat it as
// read-only. The static for the font comes before the one for the load result, whose initialiser
// uses it. The expectation sits outside the initialisers, so a failed load is reported in each
// test that asks for the font.
const Font& TestFont() {
    static Font font;
    static const bool loaded = font.LoadFile(STRATA_SOURCE_DIR "/content/fonts/Comfortaa-Bold.ttf");
    EXPECT_TRUE(loaded);
    return font;
}

// The left edge of the leftmost quad, which includes the distance-field margin. That makes it good
// for comparing two layouts of the same text, not as an exact ink position. A block without quads
// gives 1e9.
float InkLeft(const TextBlock& b) {
    float x = 1e9f;
    for (const GlyphQuad& q : b.quads) x = std::min(x, q.min.x);
    return x;
}

}  // namespace

TEST(FontTest, BakesAnAtlasWithMetrics) {
    const Font& font = TestFont();
    ASSERT_TRUE(font.Loaded());
    EXPECT_EQ(font.Atlas().channels, 1);
    EXPECT_GT(font.Ascent(), 0.0f);
    EXPECT_LT(font.Descent(), 0.0f);
    // Descent is negative, below the baseline, so subtracting it adds the two parts: together they
    // span the bake size.
    EXPECT_NEAR(font.Ascent() - font.Descent(), font.BakeSize(), 0.5f);
    EXPECT_GT(font.CapHeight(), 0.0f);
    EXPECT_LT(font.CapHeight(), font.Ascent());
    const Glyph* m = font.Find('M');
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->advance, 0.0f);
    EXPECT_LT(m->uv0.x, m->uv1.x);
    // Codepoints the font lacks fall back to '?'.
    EXPECT_EQ(font.Find(0x1F600)->codepoint, static_cast<std::uint32_t>('?'));
}

TEST(FontTest, MissingOrBrokenFilesFailWithALogLine) {
    // The test keeps its own shared pointer to the sink, so the caught lines can still be read
    // after the sink is removed.
    auto ring = std::make_shared<RingSink>();
    Debug::AddSink(ring);
    Font missing;
    EXPECT_FALSE(missing.LoadFile("/nonexistent/font.ttf"));
    Font garbage;
    // Two different failures: bytes that are present but are no font, and no bytes at all.
    EXPECT_FALSE(garbage.LoadMemory(std::vector<std::uint8_t>(64, 0x41)));
    EXPECT_FALSE(garbage.LoadMemory({}));
    Debug::RemoveSink(ring);
    EXPECT_FALSE(missing.Loaded());
    EXPECT_FALSE(garbage.Loaded());
    EXPECT_TRUE(ring->Contains("Font not found: /nonexistent/font.ttf"));
    // Laying out with an empty font draws nothing rather than failing.
    EXPECT_TRUE(TextLayout::Layout(garbage, "abc", {0, 0, 100, 100}, {}).quads.empty());
}

TEST(TextLayoutTest, WidthIsTheSumOfAdvancesAndScalesWithSize) {
    const Font& font = TestFont();
    // Metrics are stored at the bake size, so k turns them into units at size 40. The kerning
    // between A and V belongs in the sum; without it the expected width would be off for this
    // pair.
    const float k = 40.0f / font.BakeSize();
    const float expected = (font.Find('A')->advance + font.Kerning('A', 'V') + font.Find('V')->advance) * k;
    EXPECT_NEAR(TextLayout::LineWidth(font, "AV", 40), expected, 1e-3f);
    EXPECT_NEAR(TextLayout::LineWidth(font, "1.5K", 80), 2 * TextLayout::LineWidth(font, "1.5K", 40), 1e-3f);
    EXPECT_EQ(TextLayout::LineWidth(font, "", 40), 0.0f);
    const glm::vec2 one = TextLayout::Measure(font, "Lvl. 3", 50);
    // A single line is as high as the text size. Further lines add the line height, so three lines
    // at 50 measure 50 plus two line heights, and the width is that of the widest line, "bb".
    EXPECT_NEAR(one.y, 50.0f, 1e-3f);
    const glm::vec2 three = TextLayout::Measure(font, "a\nbb\nc", 50);
    EXPECT_NEAR(three.y, 50.0f + 2 * TextLayout::LineHeight(font, 50), 1e-3f);
    EXPECT_NEAR(three.x, TextLayout::LineWidth(font, "bb", 50), 1e-3f);
}

TEST(TextLayoutTest, AlignmentShiftsTheLineWithinTheBox) {
    const Font& font = TestFont();
    const UiRect box{100, 50, 600, 80};
    TextStyle style;
    style.size = 40;
    const float width = TextLayout::LineWidth(font, "Profit", 40);
    style.align = TextAlign::Left;
    const float left = InkLeft(TextLayout::Layout(font, "Profit", box, style));
    style.align = TextAlign::Center;
    const float centre = InkLeft(TextLayout::Layout(font, "Profit", box, style));
    style.align = TextAlign::Right;
    const float right = InkLeft(TextLayout::Layout(font, "Profit", box, style));
    // Glyph bearing and quad margin shift all three layouts equally, so they cancel in the
    // differences. If the line were 150 wide in the 600 box, centring would move it by 225 and
    // right alignment by 450.
    EXPECT_NEAR(centre - left, (box.width - width) * 0.5f, 1e-3f);
    EXPECT_NEAR(right - left, box.width - width, 1e-3f);
}

TEST(TextLayoutTest, MiddleCentresCapitalsVertically) {
    const Font& font = TestFont();
    TextStyle style;
    style.size = 60;
    style.valign = TextVAlign::Middle;
    const UiRect box{0, 100, 400, 200};
    const TextBlock block = TextLayout::Layout(font, "H", box, style);
    ASSERT_EQ(block.quads.size(), 1u);
    // The quad carries the distance-field margin on every side; its middle is the ink's middle.
    const float middle = (block.quads[0].min.y + block.quads[0].max.y) * 0.5f;
    // The box runs from y = 100 to 300, so the middle of the H should be near 200. Centring the
    // full ascent and descent instead would put a capital off the middle.
    EXPECT_NEAR(middle, box.Centre().y, 2.0f);
}

TEST(TextLayoutTest, WrapsAtSpacesAndKeepsLongWordsWhole) {
    const Font& font = TestFont();
    // One unit of slack keeps rounding from pushing the last word of an exact fit onto the next
    // line.
    const float wrap = TextLayout::LineWidth(font, "While you were", 40) + 1;
    const auto lines = TextLayout::SplitLines(font, "While you were away your miners dug on.", 40, wrap);
    ASSERT_GE(lines.size(), 3u);
    // The space at which the line breaks belongs to neither line.
    EXPECT_EQ(lines[0], "While you were");
    for (std::string_view line : lines) EXPECT_LE(TextLayout::LineWidth(font, line, 40), wrap);
    // A word wider than the limit stays in one piece, so a returned line can be wider than the
    // wrap width. Callers that need a hard limit have to shrink or clip.
    const auto single = TextLayout::SplitLines(font, "Unbreakable", 40, 10);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0], "Unbreakable");
    // Two newlines in a row leave an empty line between them, and it counts.
    EXPECT_EQ(TextLayout::SplitLines(font, "a\n\nb", 40, 0).size(), 3u);
}

TEST(TextLayoutTest, ShrinkToFitOnlyEverShrinks) {
    const Font& font = TestFont();
    TextStyle style;
    style.size = 80;
    style.shrinkToFit = true;
    const TextBlock tight = TextLayout::Layout(font, "123,456,789", {0, 0, 200, 100}, style);
    EXPECT_LT(tight.appliedSize, 80.0f);
    EXPECT_LE(tight.size.x, 200.0f + 1e-3f);
    const TextBlock roomy = TextLayout::Layout(font, "1", {0, 0, 2000, 1000}, style);
    // Exact equality on purpose: with room to spare the requested size comes back untouched, not
    // recomputed.
    EXPECT_EQ(roomy.appliedSize, 80.0f);
}

// Wrapped words shrunk by their wrapped height would come out far too small: at a smaller size
// they need fewer lines. The fit is the largest size that fits, and a floor that fits is kept.
TEST(TextLayoutTest, WrappedTextShrinksToTheLargestSizeThatFits) {
    const Font& font = TestFont();
    TextStyle style;
    style.size = 60;
    style.wrap = true;
    style.shrinkToFit = true;
    const UiRect box{0, 0, 420, 70};
    const std::string_view text = "Reduced motion";
    const TextBlock block = TextLayout::Layout(font, text, box, style);
    EXPECT_LE(block.size.x, box.width + 0.5f);
    EXPECT_LE(block.size.y, box.height + 0.5f);
    // A little larger no longer fits.
    const float larger = block.appliedSize + 1.0f;
    // Measured with the same wrap width as the layout, one unit larger. Overflowing in either
    // direction is enough, since a larger size can add a line or widen a word past the box.
    const glm::vec2 over = TextLayout::Measure(font, text, larger, box.width);
    EXPECT_TRUE(over.x > box.width || over.y > box.height) << block.appliedSize << " is not the largest fit";

    style.fitFloor = 30;
    EXPECT_GE(TextLayout::Layout(font, text, box, style).appliedSize, 30.0f);
}

TEST(Utf8Test, DecodesAndSurvivesBrokenSequences) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> expected;
    };
    // The literals are split before A and b because both are hex digits and would otherwise be
    // read as part of the escape before them. A cut-off sequence gives one replacement for its
    // bytes and leaves the next character alone: E2 82 A decodes to a replacement, then A.
    const Case cases[] = {
        {"A", {'A'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC3", {Utf8::Replacement}},
        {"\xE2\x82"
         "A",
         {Utf8::Replacement, 'A'}},
        {"\xFF"
         "b",
         {Utf8::Replacement, 'b'}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> got;
        // Next moves pos forward itself. The loop ends only because even a broken byte advances
        // it.
        for (std::size_t pos = 0; pos < c.text.size();) got.push_back(Utf8::Next(c.text, pos));
        EXPECT_EQ(got, c.expected) << c.text;
    }
    // Broken text still lays out, with the fallback glyph.
    const Font& font = TestFont();
    EXPECT_GT(TextLayout::LineWidth(font, "\xE2\x82", 40), 0.0f);
}

// A font made a few pieces at a time (the browser does so while its loader moves) is the font
// made in one go: the same atlas, glyphs and kerning, whatever the slice.
TEST(FontTest, MadeInSlicesIsTheFontMadeAtOnce) {
    const Font& once = TestFont();
    std::ifstream in(STRATA_SOURCE_DIR "/content/fonts/Comfortaa-Bold.ttf", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int work : {1, 7, 500}) {
        SCOPED_TRACE("work " + std::to_string(work));
        Font sliced;
        ASSERT_TRUE(sliced.BeginLoad(bytes));
        // Starts at 1 because the call that returns true ends the loop without being counted in
        // its body.
        int calls = 1;
        while (!sliced.LoadSome(work)) ++calls;
        // With one piece of work per call the load must take many calls; otherwise the slicing
        // would not be slicing anything.
        if (work == 1) {
            EXPECT_GT(calls, 100);
        }
        ASSERT_TRUE(sliced.Loaded());
        EXPECT_EQ(sliced.Atlas().width, once.Atlas().width);
        EXPECT_EQ(sliced.Atlas().height, once.Atlas().height);
        EXPECT_TRUE(sliced.Atlas().pixels == once.Atlas().pixels);
        EXPECT_EQ(sliced.CapHeight(), once.CapHeight());
        for (std::uint32_t cp : {std::uint32_t('A'), std::uint32_t('g'), std::uint32_t(0xE9), std::uint32_t(0x20AC)}) {
            ASSERT_NE(sliced.Find(cp), nullptr);
            EXPECT_EQ(sliced.Find(cp)->uv0, once.Find(cp)->uv0);
            EXPECT_EQ(sliced.Find(cp)->advance, once.Find(cp)->advance);
        }
        EXPECT_EQ(sliced.Kerning('A', 'V'), once.Kerning('A', 'V'));
        EXPECT_EQ(sliced.Kerning('T', 'o'), once.Kerning('T', 'o'));
    }
    Font garbage;
    EXPECT_FALSE(garbage.BeginLoad(std::vector<std::uint8_t>(64, 0x41)));
    // True from LoadSome means that no work is left, not that the font is usable. A loop waiting
    // on it therefore also ends after a failed BeginLoad, and Loaded tells the two outcomes apart.
    EXPECT_TRUE(garbage.LoadSome(1));
    EXPECT_FALSE(garbage.Loaded());
}
