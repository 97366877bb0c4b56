#pragma once
// A screenshot read back from its PNG file, with the few measures the desktop tests judge a
// picture by: how many colours it has, how much its brightness varies, how much of a region
// differs from another picture, and how much of it is dark in greyscale.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace strata::test {

// Pixels, top left first, y down (as the image is stored).
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

class Picture {
public:
    // Empty when the file is missing or not an image stb can decode.
    static std::optional<Picture> Load(const std::string& path);

    int width() const { return _width; }
    int height() const { return _height; }
    PixelBox whole() const { return {0, 0, _width, _height}; }

    // Different RGB values inside the box.
    std::size_t DistinctColours(PixelBox box) const;
    // Standard deviation of the brightness (0..255) inside the box.
    double BrightnessDeviation(PixelBox box) const;
    // Share (0..1) of the box's pixels where some channel differs from `other` by more than
    // `tolerance` (the pictures must have the same size).
    double ChangedShare(const Picture& other, PixelBox box, int tolerance = 24) const;
    // Share (0..1) of the box's pixels darker than `brightness` (0..255), as a greyscale copy of
    // the picture shows them: what is told by shape and contrast, not by hue.
    double DarkShare(PixelBox box, double brightness) const;

private:
    PixelBox Clamp(PixelBox box) const;
    const std::uint8_t* At(int x, int y) const { return _rgb.data() + (static_cast<std::size_t>(y) * _width + x) * 3; }

    int _width = 0, _height = 0;
    std::vector<std::uint8_t> _rgb;
};

}  // namespace strata::test
