/*
 * Converts colours between hex text, RGB and HSV, and does its blending and shading in HSV.
 * BlendHsv and Shade both go out through ToHsv, change the parts and come back through FromHsv,
 * which clamps saturation and value. HSV has no alpha, so alpha travels beside it.
 */
#include "tools/worldgen/ColorMath.h"

#include <algorithm>
#include <cmath>

namespace strata::worldgen {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
double Clamp01(double x) { return std::clamp(x, 0.0, 1.0); }
}  // namespace

std::optional<Rgb> ColorMath::FromHex(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 1 and stays there for the short form. "#FF8000" gives 1, 128/255 or about
    // 0.502, and 0.
    double channel[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channel[k] = (hi * 16 + lo) / 255.0;
    }
    return Rgb{channel[0], channel[1], channel[2], channel[3]};
}

Hsv ColorMath::ToHsv(const Rgb& c) {
    double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    double d = mx - mn;
    Hsv out;
    out.v = mx;
    out.s = mx > 0 ? d / mx : 0;
    // A grey has no hue; leaving here keeps hue 0 and avoids dividing by zero.
    if (d <= 0) return out;
    double h;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5, so -30 degrees, turned into
    // 330 below.
    if (mx == c.r) h = std::fmod((c.g - c.b) / d, 6.0);
    else if (mx == c.g) h = (c.b - c.r) / d + 2;
    else h = (c.r - c.g) / d + 4;
    h *= 60;
    out.h = h < 0 ? h + 360 : h;
    return out;
}

Rgb ColorMath::FromHsv(const Hsv& c, double alpha) {
    double h = std::fmod(c.h, 360.0);
    if (h < 0) h += 360;
    double s = Clamp01(c.s), v = Clamp01(c.v);
    double chroma = v * s;
    // The middle channel rises and falls within each pair of 60-degree sectors. At hue 90 it is
    // half the chroma, and sector 1 makes it the red beside a full green.
    double x = chroma * (1 - std::fabs(std::fmod(h / 60, 2.0) - 1));
    double m = v - chroma;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h / 60)) {
        case 0: r = chroma, g = x; break;
        case 1: r = x, g = chroma; break;
        case 2: g = chroma, b = x; break;
        case 3: g = x, b = chroma; break;
        case 4: r = x, b = chroma; break;
        default: r = chroma, b = x; break;
    }
    return {r + m, g + m, b + m, alpha};
}

Rgb ColorMath::BlendHsv(const Rgb& from, const Rgb& to, double t) {
    t = Clamp01(t);
    Hsv a = ToHsv(from), b = ToHsv(to);
    // From hue 350 to 10 the difference is -340, which becomes +20. Halfway the hue is 360, and
    // FromHsv wraps that to 0.
    double dh = b.h - a.h;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
    Hsv mix{a.h + dh * t, a.s + (b.s - a.s) * t, a.v + (b.v - a.v) * t};
    return FromHsv(mix, from.a + (to.a - from.a) * t);
}

Rgb ColorMath::Shade(const Rgb& c, double factor, double saturate) {
    Hsv h = ToHsv(c);
    h.v = Clamp01(h.v * factor);
    h.s = Clamp01(h.s + saturate);
    return FromHsv(h, c.a);
}

double ColorMath::Luma(const Rgb& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

}  // namespace strata::worldgen
