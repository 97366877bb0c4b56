/*
 * Computes small tiling RGBA images pixel by pixel from noise and simple waves. Make picks a
 * pattern by name, and each pattern maps its pixels to u, v in [0, 1), mixes its terms into a
 * brightness or colour and stores it through Put. A pattern tiles because each of its terms
 * repeats after a whole tile, so new terms need whole numbers of waves or noise cells. The noise
 * seeds are constants, one for each noise field.
 */
#include "render/TextureFactory.h"

#include "render/Rng.h"

#include <algorithm>
#include <cmath>

namespace strata {
namespace {

constexpr int Size = 256;

// Value noise on a lattice that wraps every `period` cells, so the texture tiles.
class TileNoise {
public:
    // Holds period x period random values row by row, the order Cell reads them in.
    TileNoise(std::uint32_t seed, int period) : _period(period), _values(static_cast<std::size_t>(period * period)) {
        Rng rng(seed);
        for (float& v : _values) v = rng.Float();
    }

    float At(float x, float y) const {
        // floor rather than a plain cast, which would round negative coordinates towards zero and
        // break the lattice there.
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
        const float a = Cell(x0, y0), b = Cell(x0 + 1, y0), c = Cell(x0, y0 + 1), d = Cell(x0 + 1, y0 + 1);
        return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
    }

    // Sum of octaves; u, v in [0, 1) cover one tile.
    float Fractal(float u, float v, int octaves) const {
        // Each octave has half the strength and twice the frequency of the one before. Doubling
        // keeps a whole number of lattice repeats in the tile. Dividing by the summed weight, 1 +
        // 0.5 + 0.25 = 1.75 for three octaves, keeps the range of a single one. octaves must be at
        // least 1, or the division is 0 / 0.
        float sum = 0, weight = 0, amplitude = 1, frequency = 1;
        for (int o = 0; o < octaves; ++o) {
            sum += amplitude *
                   At(u * static_cast<float>(_period) * frequency, v * static_cast<float>(_period) * frequency);
            weight += amplitude;
            amplitude *= 0.5f;
            frequency *= 2;
        }
        return sum / weight;
    }

private:
    static float Smooth(float t) { return t * t * (3 - 2 * t); }
    float Cell(int x, int y) const {
        // % keeps the sign of x, so the period is added and the remainder taken again: with period
        // 4, x = -1 gives -1, then 3, then 3.
        const int px = ((x % _period) + _period) % _period, py = ((y % _period) + _period) % _period;
        return _values[static_cast<std::size_t>(py * _period + px)];
    }

    int _period;
    std::vector<float> _values;
};

// Clamped to 0..1 first, so adding a half rounds.
std::uint8_t Byte(float v) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Put(PixelImage& image, int x, int y, float r, float g, float b) {
    std::uint8_t* p = image.At(x, y);
    p[0] = Byte(r);
    p[1] = Byte(g);
    p[2] = Byte(b);
    p[3] = 255;
}

}  // namespace

// Must list the same names that Make tests for.
std::vector<std::string> TextureFactory::Names() { return {"white", "stone", "gold", "stripes", "planks"}; }

PixelImage TextureFactory::Make(std::string_view name) {
    if (name == "white") return White();
    if (name == "stone") return Stone();
    if (name == "gold") return Gold();
    if (name == "stripes") return Stripes();
    if (name == "planks") return Planks();
    return {};
}

PixelImage TextureFactory::White() {
    PixelImage image(4, 4, 4);
    std::fill(image.pixels.begin(), image.pixels.end(), std::uint8_t{255});
    return image;
}

PixelImage TextureFactory::Stone() {
    PixelImage image(Size, Size, 4);
    // Over 256 pixels the lattice cells are 64, 8 and 2 pixels wide. The factor 128 in the grit
    // lookup below has to stay a multiple of its period, or the grit shows a seam.
    const TileNoise coarse(11, 4), fine(23, 32), grit(37, 128);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float u = static_cast<float>(x) / Size, v = static_cast<float>(y) / Size;
            const float c = coarse.Fractal(u, v, 3);
            const float f = fine.Fractal(u, v, 2);
            const float g = grit.At(u * 128, v * 128);
            // Soft blotches, a faint vein where the fine noise crosses its middle, and sparse light grit.
            float value = 0.78f + 0.2f * (c - 0.5f) + 0.1f * (f - 0.5f);
            // The vein is darkest at f = 0.5 and gone once f is 1/30, about 0.033, away from it.
            value -= 0.1f * std::max(0.0f, 1.0f - std::abs(f - 0.5f) * 30.0f);
            value += g > 0.93f ? 0.08f : 0.0f;
            const float warm = 0.03f * (c - 0.5f);
            Put(image, x, y, value + warm, value, value - warm);
        }
    }
    return image;
}

PixelImage TextureFactory::Gold() {
    PixelImage image(Size, Size, 4);
    const TileNoise grain(53, 16);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float u = static_cast<float>(x) / Size, v = static_cast<float>(y) / Size;
            // One bright diagonal band per tile; scrolling the offset sweeps it across the surface.
            const float d = std::fmod(u + v + 2.0f, 1.0f);
            // band peaks at d = 0.5 and thin, a narrower companion, at d = 0.3. Both are
            // practically zero where their fmod wraps, so the jump there cannot be seen.
            const float band = std::exp(-std::pow((d - 0.5f) * 9.0f, 2.0f));
            const float thin = std::exp(-std::pow((std::fmod(d + 0.2f, 1.0f) - 0.5f) * 30.0f, 2.0f));
            const float n = grain.Fractal(u, v, 2) - 0.5f;
            const float shine = 0.55f * band + 0.3f * thin;
            // Blue gains most from the shine, which turns the gold paler. At the centre of the
            // band with n = 0, shine is 0.55 and the colour is (1.125, 0.97, 0.55); Byte clamps
            // the red to 1.
            Put(image, x, y, 0.96f + 0.1f * n + shine * 0.3f, 0.72f + 0.08f * n + shine * 0.45f,
                0.22f + 0.05f * n + shine * 0.6f);
        }
    }
    return image;
}

PixelImage TextureFactory::Stripes() {
    PixelImage image(Size, Size, 4);
    const TileNoise grain(71, 32);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float v = static_cast<float>(y) / Size;
            const float phase = std::fmod(v * 4.0f, 1.0f);
            // Four stripes of 64 rows each. edge is 0 up to 0.22 from the stripe's middle and
            // reaches 1 at 0.245, a soft step of about 1.6 rows.
            const float edge = std::clamp((std::abs(phase - 0.5f) - 0.22f) * 40.0f, 0.0f, 1.0f);
            const float n = 0.05f * (grain.Fractal(static_cast<float>(x) / Size, v, 2) - 0.5f);
            const float value = 1.0f - 0.4f * edge + n;
            Put(image, x, y, value, value, value);
        }
    }
    return image;
}

PixelImage TextureFactory::Planks() {
    PixelImage image(Size, Size, 4);
    const TileNoise grain(89, 8);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float u = static_cast<float>(x) / Size, v = static_cast<float>(y) / Size;
            const float board = std::fmod(v * 4.0f, 1.0f);
            // A board is 64 rows high, so the limit of 0.04 darkens its first three rows.
            const float gap = board < 0.04f ? 0.55f : 1.0f;
            // Eight whole waves across the tile, bent by noise. v * 4 covers the noise tile once
            // per board, so all four boards share these lines; the lookup with u and v swapped
            // below makes them differ.
            const float lines = 0.06f * std::sin((u * 8.0f + grain.Fractal(u, v * 4, 3) * 3.0f) * 6.2831853f);
            const float value = (0.85f + lines + 0.08f * (grain.Fractal(v, u, 2) - 0.5f)) * gap;
            Put(image, x, y, value, value * 0.93f, value * 0.85f);
        }
    }
    return image;
}

}  // namespace strata
