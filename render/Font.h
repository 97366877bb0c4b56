#pragma once
// A TrueType font baked at start into a signed-distance atlas (one channel), so text stays crisp at
// every size and can carry outlines and soft shadows.
#include "render/PixelImage.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace strata {

struct FontOptions {
    float bakeSize = 56.0f;  // ascent to descent, in atlas pixels
    int padding = 8;         // distance field reach around each glyph, in atlas pixels
    int atlasWidth = 1024;
};

struct Glyph {
    std::uint32_t codepoint = 0;
    float advance = 0;       // atlas pixels
    glm::vec2 offset{0.0f};  // top left of the quad from the pen on the baseline, y down
    glm::vec2 size{0.0f};
    glm::vec2 uv0{0.0f}, uv1{0.0f};
};

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // False (and the font stays empty) when the file is missing or not a font.
    bool LoadFile(const std::string& path, const FontOptions& options = {});
    bool LoadMemory(std::vector<std::uint8_t> bytes, const FontOptions& options = {});
    bool Loaded() const { return !_glyphs.empty(); }
    // LoadMemory a slice at a time, for a page that must not stop drawing: BeginLoad reads the
    // font (false when it is none), each LoadSome does up to `work` pieces (a glyph, a row of
    // kerning) and is true once the font is ready. The font is the one LoadMemory makes.
    bool BeginLoad(std::vector<std::uint8_t> bytes, const FontOptions& options = {});
    bool LoadSome(int work);

    // The glyph for a codepoint, or the font's '?' when it has none.
    const Glyph* Find(std::uint32_t codepoint) const;
    float Kerning(std::uint32_t left, std::uint32_t right) const;

    float BakeSize() const { return _options.bakeSize; }
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }  // negative: below the baseline
    float LineGap() const { return _lineGap; }
    float CapHeight() const { return _capHeight; }
    int Padding() const { return _options.padding; }
    // How much the stored distance changes per atlas pixel, on the 0..255 scale (edge at 128).
    float DistanceScale() const { return 128.0f / static_cast<float>(_options.padding); }
    const PixelImage& Atlas() const { return _atlas; }
    // Drops the atlas's pixels once they are in a texture; its size and the glyphs stay.
    void ReleaseAtlasPixels() { _atlas.pixels = {}; }

private:
    struct Impl;
    struct Loading;
    std::unique_ptr<Impl> _impl;
    std::unique_ptr<Loading> _loading;
    FontOptions _options;
    PixelImage _atlas;
    std::unordered_map<std::uint32_t, Glyph> _glyphs;
    std::vector<float> _asciiKerning;
    float _ascent = 0, _descent = 0, _lineGap = 0, _capHeight = 0;
};

}  // namespace strata
