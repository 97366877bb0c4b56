// The page packs the game's font cut down (apps/strata-web/tools/cut-font.py, its game cut). The renderer must
// draw with it exactly what it draws with the whole font: the same atlas to the pixel, the same
// glyphs with the same metrics, the same kerning. A letter the renderer starts to bake but the
// cut leaves out shows up here as a glyph that differs.
#include "engine/log/Debug.h"
#include "render/Font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace strata;

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(WebFontTest, TheCutFontDrawsAsTheWholeOne) {
    const std::vector<std::uint8_t> wholeBytes = ReadFile(STRATA_SOURCE_DIR "/content/fonts/Comfortaa-Bold.ttf");
    const std::vector<std::uint8_t> cutBytes = ReadFile(STRATA_WEB_GAME_FONT);
    ASSERT_FALSE(cutBytes.empty()) << STRATA_WEB_GAME_FONT;
    // Cut down it is worth packing at all: well under half the whole font.
    EXPECT_LT(cutBytes.size() * 2, wholeBytes.size());

    Font whole, cut;
    ASSERT_TRUE(whole.LoadMemory(wholeBytes));
    ASSERT_TRUE(cut.LoadMemory(cutBytes));

    EXPECT_EQ(cut.Ascent(), whole.Ascent());
    EXPECT_EQ(cut.Descent(), whole.Descent());
    EXPECT_EQ(cut.LineGap(), whole.LineGap());
    EXPECT_EQ(cut.CapHeight(), whole.CapHeight());
    ASSERT_EQ(cut.Atlas().width, whole.Atlas().width);
    ASSERT_EQ(cut.Atlas().height, whole.Atlas().height);
    EXPECT_TRUE(cut.Atlas().pixels == whole.Atlas().pixels);

    // Every codepoint up to the currency signs and beyond: the glyph the renderer would use (the
    // font's own, '?' or none) is the same in both.
    int differing = 0;
    for (std::uint32_t cp = 0; cp < 0x3000; ++cp) {
        const Glyph* a = whole.Find(cp);
        const Glyph* b = cut.Find(cp);
        const bool same = (a == nullptr) == (b == nullptr) &&
                          (!a || (a->codepoint == b->codepoint && a->advance == b->advance && a->offset == b->offset &&
                                  a->size == b->size && a->uv0 == b->uv0 && a->uv1 == b->uv1));
        if (!same && differing++ < 10) ADD_FAILURE() << "the glyph for U+" << std::hex << cp << " differs";
    }
    EXPECT_EQ(differing, 0);

    int kerned = 0;
    for (std::uint32_t left = 32; left <= 126; ++left)
        for (std::uint32_t right = 32; right <= 126; ++right) {
            EXPECT_EQ(cut.Kerning(left, right), whole.Kerning(left, right))
                << static_cast<char>(left) << static_cast<char>(right);
            if (whole.Kerning(left, right) != 0.0f) ++kerned;
        }
    // The whole font kerns (so the comparison above compared something).
    EXPECT_GT(kerned, 100);
}
