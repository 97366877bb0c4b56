/*
 * Turns the bytes of a TrueType font into glyph metrics, a packed distance-field atlas and a
 * kerning table. BeginLoad checks the font and sets up a Loading, LoadSome moves that state
 * forward in slices, and its last call packs the atlas and publishes the glyphs. LoadFile and
 * LoadMemory run the same steps in one go. Glyphs are filled in only at the end, so Loaded stays
 * false while a load is under way. Find and Kerning then read the finished tables.
 */
#include "render/Font.h"

#include "engine/log/Debug.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace strata {
namespace {

// Kerning is kept only for printable ASCII, 95 characters, as a full square table of 95 * 95 =
// 9025 floats.
constexpr std::uint32_t FirstAscii = 32, LastAscii = 126;
constexpr std::uint32_t AsciiCount = LastAscii - FirstAscii + 1;

std::vector<std::uint32_t> WantedCodepoints() {
    std::vector<std::uint32_t> cps;
    for (std::uint32_t c = FirstAscii; c <= LastAscii; ++c) cps.push_back(c);
    // The upper half of Latin-1, from the no-break space to y with diaeresis.
    for (std::uint32_t c = 0xA0; c <= 0xFF; ++c) cps.push_back(c);
    // Bullet, ellipsis, euro sign, en and em dash, and the curly single and double quotes.
    for (std::uint32_t c : {0x2022u, 0x2026u, 0x20ACu, 0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du})
        cps.push_back(c);
    return cps;
}

}  // namespace

// The stbtt_fontinfo points into the bytes and doesn't copy them, so the two live and move
// together on the heap.
struct Font::Impl {
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
};

Font::Font() = default;
Font::~Font() = default;

bool Font::LoadFile(const std::string& path, const FontOptions& options) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Font not found: " + path);
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!LoadMemory(std::move(bytes), options)) {
        Debug::LogError("Not a usable font: " + path);
        return false;
    }
    return true;
}

// Everything a half-done load must remember between calls of LoadSome. The two counters say where
// to resume; the font's own glyph map isn't touched until the end.
struct Font::Loading {
    struct Baked {
        Glyph glyph;
        std::vector<std::uint8_t> pixels;
        int w = 0, h = 0;
    };
    std::unique_ptr<Impl> impl;
    float scale = 1.0f;
    std::vector<std::uint32_t> wanted = WantedCodepoints();
    std::size_t nextGlyph = 0;
    std::vector<Baked> baked;
    std::vector<float> kerning;
    std::uint32_t nextKerningRow = 0;
};

bool Font::LoadMemory(std::vector<std::uint8_t> bytes, const FontOptions& options) {
    if (!BeginLoad(std::move(bytes), options)) return false;
    // The whole job is 200 glyphs and at most 95 kerning rows, so a budget of 1 << 30 finishes it
    // in one call.
    while (!LoadSome(1 << 30)) {}
    // LoadSome also returns true when no glyph could be baked, so success is read from the glyph
    // map.
    return Loaded();
}

bool Font::BeginLoad(std::vector<std::uint8_t> bytes, const FontOptions& options) {
    // The old glyphs go first: if the new bytes turn out not to be a font, Loaded is false.
    _glyphs.clear();
    _atlas = {};
    _loading.reset();
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    // An sfnt header takes 12 bytes, and stb_truetype is given no length to check against.
    if (impl->bytes.size() < 12) return false;
    const int offset = stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->bytes.data(), offset)) return false;
    _options = options;
    // DistanceScale divides by the padding, so it must be at least 1.
    _options.padding = std::max(1, _options.padding);
    // This scale makes ascent to descent equal bakeSize pixels. Every metric below is multiplied
    // by it to go from font units to atlas pixels.
    const float scale = stbtt_ScaleForPixelHeight(&impl->info, _options.bakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &gap);
    _ascent = static_cast<float>(ascent) * scale;
    _descent = static_cast<float>(descent) * scale;
    _lineGap = static_cast<float>(gap) * scale;
    _loading = std::make_unique<Loading>();
    _loading->impl = std::move(impl);
    _loading->scale = scale;
    return true;
}

bool Font::LoadSome(int work) {
    if (!_loading) return true;
    Loading& l = *_loading;
    Impl& impl = *l.impl;
    const float scale = l.scale;
    // The value on the outline. With a padding of 8 the field changes by 16 per pixel, so it falls
    // from 128 to 0 just where the padding ends.
    const auto onEdge = static_cast<unsigned char>(128);
    // One glyph's distance field is one piece of work...
    for (; l.nextGlyph < l.wanted.size(); ++l.nextGlyph) {
        // Checked before the work is done and before the counter moves, so the next call starts at
        // this same glyph. A codepoint the font lacks uses up a piece too.
        if (work-- <= 0) return false;
        const std::uint32_t cp = l.wanted[l.nextGlyph];
        const int index = stbtt_FindGlyphIndex(&impl.info, static_cast<int>(cp));
        // Index 0 is the font's missing-glyph box. Such codepoints are left out so that Find can
        // fall back to '?', but the space is kept for its advance.
        if (index == 0 && cp != ' ') continue;
        Loading::Baked b;
        b.glyph.codepoint = cp;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&impl.info, index, &advance, &bearing);
        b.glyph.advance = static_cast<float>(advance) * scale;
        int xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetGlyphSDF(&impl.info, scale, index, _options.padding, onEdge, DistanceScale(),
                                               &b.w, &b.h, &xoff, &yoff);
        if (sdf) {
            b.pixels.assign(sdf, sdf + static_cast<std::size_t>(b.w * b.h));
            stbtt_FreeSDF(sdf, nullptr);
            b.glyph.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
            b.glyph.size = {static_cast<float>(b.w), static_cast<float>(b.h)};
        } else {
            // A glyph without an outline, such as the space, has no bitmap: it keeps its advance
            // and gets an empty quad.
            b.w = b.h = 0;
        }
        l.baked.push_back(std::move(b));
    }
    if (l.baked.empty()) {
        _loading.reset();
        return true;
    }
    // ...and so is one row of the kerning table.
    if (impl.info.kern || impl.info.gpos) {
        // A resumed call passes here again. By then resize changes nothing, so the rows already
        // filled are kept.
        l.kerning.resize(std::size_t{AsciiCount} * AsciiCount, 0.0f);
        for (; l.nextKerningRow < AsciiCount; ++l.nextKerningRow) {
            if (work-- <= 0) return false;
            const std::uint32_t a = l.nextKerningRow;
            for (std::uint32_t b = 0; b < AsciiCount; ++b)
                l.kerning[a * AsciiCount + b] =
                    static_cast<float>(stbtt_GetCodepointKernAdvance(&impl.info, static_cast<int>(a + FirstAscii),
                                                                     static_cast<int>(b + FirstAscii))) *
                    scale;
        }
    } else {
        l.kerning.assign(std::size_t{AsciiCount} * AsciiCount, 0.0f);
    }
    std::vector<Loading::Baked>& baked = l.baked;

    // Shelf packing, tallest first, into a fixed width; the height grows to the next power of two.
    std::vector<std::size_t> order(baked.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // With the tallest first, a shelf's height is set by its first glyph and little room is lost
    // above the others.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return baked[a].h > baked[b].h; });
    std::vector<glm::ivec2> place(baked.size());
    // One texel is left free around each glyph, so that linear filtering doesn't pick up a
    // neighbour.
    int x = 1, y = 1, shelf = 0;
    for (std::size_t i : order) {
        if (x + baked[i].w + 1 > _options.atlasWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        place[i] = {x, y};
        x += baked[i].w + 1;
        shelf = std::max(shelf, baked[i].h);
    }
    // For example, 300 rows in use give a height of 512.
    int height = 1;
    while (height < y + shelf + 1) height *= 2;
    _atlas = PixelImage(_options.atlasWidth, height, 1);
    const float aw = static_cast<float>(_atlas.width), ah = static_cast<float>(_atlas.height);
    for (std::size_t i = 0; i < baked.size(); ++i) {
        Loading::Baked& b = baked[i];
        for (int row = 0; row < b.h; ++row)
            std::copy_n(b.pixels.data() + static_cast<std::size_t>(row * b.w), b.w,
                        _atlas.At(place[i].x, place[i].y + row));
        b.glyph.uv0 = {static_cast<float>(place[i].x) / aw, static_cast<float>(place[i].y) / ah};
        b.glyph.uv1 = {static_cast<float>(place[i].x + b.w) / aw, static_cast<float>(place[i].y + b.h) / ah};
        _glyphs.emplace(b.glyph.codepoint, b.glyph);
    }

    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The top of the 'H' is the cap height; a font without one gets 70% of the ascent.
    _capHeight =
        stbtt_GetCodepointBox(&impl.info, 'H', &x0, &y0, &x1, &y1) ? static_cast<float>(y1) * scale : _ascent * 0.7f;
    _asciiKerning = std::move(l.kerning);
    _impl = std::move(l.impl);
    // Must come last: l refers to the object destroyed here.
    _loading.reset();
    return true;
}

const Glyph* Font::Find(std::uint32_t codepoint) const {
    if (auto it = _glyphs.find(codepoint); it != _glyphs.end()) return &it->second;
    if (auto it = _glyphs.find('?'); it != _glyphs.end()) return &it->second;
    return nullptr;
}

// Any pair outside printable ASCII has no kerning. Rows go by the left character: 'A' (65) before
// 'V' (86) is entry 33 * 95 + 54 = 3189.
float Font::Kerning(std::uint32_t left, std::uint32_t right) const {
    if (left < FirstAscii || left > LastAscii || right < FirstAscii || right > LastAscii || _asciiKerning.empty())
        return 0.0f;
    return _asciiKerning[(left - FirstAscii) * AsciiCount + (right - FirstAscii)];
}

}  // namespace strata
