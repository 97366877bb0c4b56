#pragma once
// Colours for the world's palette: hex parsing, and blends in hue/saturation/value so a ramp from
// a pale top layer to a deep bottom layer stays rich instead of going muddy.
#include <optional>
#include <string>

namespace strata::worldgen {

struct Rgb {
    double r = 1, g = 1, b = 1, a = 1;
};

struct Hsv {
    double h = 0;  // degrees, [0, 360)
    double s = 0;  // [0, 1]
    double v = 0;  // [0, 1]
};

class ColorMath {
public:
    // "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
    static std::optional<Rgb> FromHex(const std::string& text);
    static Hsv ToHsv(const Rgb& c);
    static Rgb FromHsv(const Hsv& c, double alpha = 1);
    // t in [0, 1]; the hue takes the short way round.
    static Rgb BlendHsv(const Rgb& from, const Rgb& to, double t);
    // Value times `factor` and saturation plus `saturate`, both clamped.
    static Rgb Shade(const Rgb& c, double factor, double saturate = 0);
    static double Luma(const Rgb& c);
};

}  // namespace strata::worldgen
