/*
 * Draws the icons from signed distance functions, which are negative inside a shape. Paint looks a
 * name up in a table and runs its function, which lays fills on the painter from back to front.
 * Coordinates run from about -1 to 1 with y up. Subtracting from a distance grows and rounds a
 * shape, adding shrinks it, and abs(d) - w turns an outline into a band 2w wide. Many shapes
 * capture locals by reference, so they are valid only until the icon's function returns.
 */
#include "render/IconArt.h"

#include "render/Shape2D.h"

#include <cmath>

namespace strata {
namespace {

using namespace Shape2D;
using glm::vec2;
using glm::vec4;

constexpr float Pi = 3.14159265358979f;
const vec4 White{1, 1, 1, 1};

vec4 Rgb(float r, float g, float b, float a = 1) { return {r, g, b, a}; }

// A gradient from bottom at y = -1 to top at y = 1, clamped beyond; y = 0 gives an even mix. It
// captures by value because the shade outlives the arguments.
IconPainter::Shade Vertical(vec4 top, vec4 bottom) {
    return [=](vec2 p) { return glm::mix(bottom, top, glm::clamp(p.y * 0.5f + 0.5f, 0.0f, 1.0f)); };
}

// Returns 2 * points corners, alternating outer and inner and starting straight up. Five points
// give ten corners, 36 degrees apart.
std::vector<vec2> StarPoints(int points, float outer, float inner, float turn = 0) {
    std::vector<vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float a = Pi * 0.5f + turn + Pi * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        pts.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return pts;
}

void Coin(IconPainter& g) {
    g.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.96f); }, Rgb(0.72f, 0.40f, 0.06f));
    g.Fill(
        [](vec2 p) {
            // Set 0.03 above the rim's centre, so the dark rim is 0.09 wide at the top and 0.15 at
            // the bottom, like a thick edge.
            return Circle(p, {0, 0.03f}, 0.84f);
        },
        Vertical(Rgb(1.0f, 0.90f, 0.38f), Rgb(0.98f, 0.62f, 0.10f)));
    // A band from radius 0.605 to 0.675 around the face's centre.
    g.Fill([](vec2 p) { return std::abs(Circle(p, {0, 0.03f}, 0.64f)) - 0.035f; }, Rgb(0.85f, 0.50f, 0.06f, 0.7f));
    const std::vector<vec2> star = StarPoints(5, 0.4f, 0.18f);
    g.Fill([&](vec2 p) { return Polygon(p - vec2(0, 0.0f), star) - 0.03f; }, Rgb(0.86f, 0.50f, 0.05f));
    // The same star again, a little smaller and moved up and to the left, so the darker one shows
    // below and to the right as a shadow.
    g.Fill([&](vec2 p) { return Polygon(p - vec2(-0.02f, 0.04f), star) - 0.01f; }, Rgb(1.0f, 0.93f, 0.55f));
    g.Fill(
        [](vec2 p) {
            return Intersect(std::abs(Circle(p, {0, 0.03f}, 0.74f)) - 0.045f, -(p.x * 0.3f - p.y + 0.35f) * 3);
        },
        Rgb(1, 1, 1, 0.55f));
}

void Gem(IconPainter& g) {
    const std::vector<vec2> outline{{-0.5f, 0.62f}, {0.5f, 0.62f}, {0.95f, 0.12f}, {0, -0.92f}, {-0.95f, 0.12f}};
    // The dark base reaches 0.07 past the outline and gives the gem its border.
    g.Fill([&](vec2 p) { return Polygon(p, outline) - 0.07f; }, Rgb(0.08f, 0.30f, 0.55f));
    struct Facet {
        std::vector<vec2> pts;
        vec4 colour;
    };
    // The facets share corners and together cover the outline exactly; move a shared corner in
    // every facet that uses it.
    const std::vector<Facet> facets{
        {{{-0.95f, 0.12f}, {-0.5f, 0.62f}, {-0.2f, 0.62f}, {-0.38f, 0.12f}}, Rgb(0.45f, 0.90f, 1.0f)},
        {{{-0.38f, 0.12f}, {-0.2f, 0.62f}, {0.2f, 0.62f}, {0.38f, 0.12f}}, Rgb(0.75f, 0.98f, 1.0f)},
        {{{0.38f, 0.12f}, {0.2f, 0.62f}, {0.5f, 0.62f}, {0.95f, 0.12f}}, Rgb(0.35f, 0.80f, 0.98f)},
        {{{-0.95f, 0.12f}, {-0.38f, 0.12f}, {0, -0.92f}}, Rgb(0.20f, 0.65f, 0.95f)},
        {{{-0.38f, 0.12f}, {0.38f, 0.12f}, {0, -0.92f}}, Rgb(0.40f, 0.85f, 1.0f)},
        {{{0.38f, 0.12f}, {0.95f, 0.12f}, {0, -0.92f}}, Rgb(0.12f, 0.50f, 0.88f)},
    };
    // Each facet is shrunk by 0.012, so the dark base shows as a thin line of about 0.024 between
    // neighbours.
    for (const Facet& f : facets) g.Fill([&](vec2 p) { return Polygon(p, f.pts) + 0.012f; }, f.colour);
    const std::vector<vec2> glint = StarPoints(4, 0.26f, 0.06f);
    g.Fill([&](vec2 p) { return Polygon(p - vec2(-0.42f, 0.36f), glint); }, Rgb(1, 1, 1, 0.95f));
}

void Pickaxe(IconPainter& g) {
    const vec2 bottom(-0.72f, -0.78f), top(0.34f, 0.44f);
    g.Fill([&](vec2 p) { return Segment(p, bottom, top, 0.14f); }, Rgb(0.33f, 0.18f, 0.08f));
    g.Fill([&](vec2 p) { return Segment(p, bottom, top, 0.085f); }, Rgb(0.80f, 0.52f, 0.26f));
    g.Fill([&](vec2 p) { return Segment(p, bottom + vec2(0.03f, -0.01f), top + vec2(0.03f, -0.01f), 0.03f); },
           Rgb(0.95f, 0.70f, 0.42f));
    const vec2 axis = glm::normalize(top - bottom);
    const float radius = 0.95f;
    const vec2 centre = top - axis * radius + axis * 0.06f;
    const float axisAngle = std::atan2(axis.y, axis.x), reach = 0.95f;
    auto head = [=](vec2 p, float grow) {
        const vec2 d = p - centre;
        float off = std::atan2(d.y, d.x) - axisAngle;
        // Wraps the difference of two angles back into -Pi to Pi. Without it, a point at -170
        // degrees against an axis near 49 would count as -219 instead of 141.
        off = std::remainder(off, 2 * Pi);
        const float t = glm::clamp(std::abs(off) / reach, 0.0f, 1.0f);
        // Half the blade's thickness: 0.185 at the handle, 0.1425 halfway along and 0.015 at the
        // tips.
        const float width = 0.17f * (1.0f - t * t) + 0.015f + grow;
        // The second part cuts the arc off at reach, 0.95 radians to each side; times radius, the
        // angle becomes a length. grow widens both parts, so the outline also goes round the tips.
        return Intersect(std::abs(glm::length(d) - radius) - width, (std::abs(off) - reach) * radius - grow);
    };
    g.Fill([&](vec2 p) { return head(p, 0.06f); }, Rgb(0.22f, 0.24f, 0.30f));
    g.Fill([&](vec2 p) { return head(p, 0.0f); }, Vertical(Rgb(0.90f, 0.93f, 0.97f), Rgb(0.58f, 0.63f, 0.72f)));
    g.Fill(
        [&](vec2 p) {
            // Moves the point into a frame centred 0.1 below the handle's top and turns it by
            // minus the handle's angle, so a plain upright box can be tested.
            return RoundedBox(Rotate(p - top + axis * 0.1f, -axisAngle), {0, 0}, {0.13f, 0.15f}, 0.04f);
        },
        Rgb(0.45f, 0.28f, 0.14f));
}

void Lightning(IconPainter& g) {
    const std::vector<vec2> bolt{{-0.02f, 0.96f},  {0.58f, 0.96f},   {0.2f, 0.22f},   {0.62f, 0.22f},
                                 {-0.28f, -0.96f}, {-0.06f, -0.12f}, {-0.52f, -0.12f}};
    // The same bolt is filled twice, grown by 0.1 and then by 0.02, which leaves a border 0.08
    // wide.
    g.Fill([&](vec2 p) { return Polygon(p, bolt) - 0.1f; }, Rgb(0.85f, 0.38f, 0.05f));
    g.Fill([&](vec2 p) { return Polygon(p, bolt) - 0.02f; },
           Vertical(Rgb(1.0f, 0.95f, 0.45f), Rgb(1.0f, 0.70f, 0.12f)));
    g.Fill([&](vec2 p) { return Segment(p, {0.08f, 0.8f}, {-0.2f, 0.05f}, 0.05f); }, Rgb(1, 1, 1, 0.6f));
}

void Person(IconPainter& g) {
    g.Fill([](vec2 p) { return Circle(p, {0, 0.45f}, 0.33f); }, White);
    // The rounded box reaches down to -0.95; the cut at -0.9 gives the shoulders a flat base.
    g.Fill([](vec2 p) { return Intersect(RoundedBox(p, {0, -0.5f}, {0.66f, 0.45f}, 0.42f), -(p.y + 0.9f)); }, White);
}

void Gear(IconPainter& g) {
    g.Fill(
        [](vec2 p) {
            const float sector = 2 * Pi / 8;
            const float a = std::atan2(p.y, p.x);
            // Folds the angle onto the nearest of eight teeth, so only the one on the x axis has
            // to be described. At 100 degrees the nearest is at 90, which leaves 10.
            const float local = a - sector * std::round(a / sector);
            const vec2 q = glm::length(p) * vec2(std::cos(local), std::sin(local));
            const float tooth = RoundedBox(q, {0.8f, 0}, {0.18f, 0.17f}, 0.05f);
            // A tooth starts at 0.62, inside the 0.66 body, so no gap opens. The hole is cut last,
            // out of both.
            return Subtract(Union(Circle(p, {0, 0}, 0.66f), tooth), Circle(p, {0, 0}, 0.27f));
        },
        White);
}

void Cart(IconPainter& g) {
    const std::vector<vec2> basket{{-0.62f, 0.45f}, {0.88f, 0.45f}, {0.68f, -0.22f}, {-0.45f, -0.22f}};
    g.Fill([&](vec2 p) { return Polygon(p, basket) - 0.06f; }, White);
    g.Fill([](vec2 p) { return Segment(p, {-0.62f, 0.45f}, {-0.78f, 0.78f}, 0.08f); }, White);
    g.Fill([](vec2 p) { return Segment(p, {-0.78f, 0.78f}, {-0.98f, 0.78f}, 0.08f); }, White);
    g.Fill([](vec2 p) { return Segment(p, {-0.45f, -0.22f}, {-0.52f, -0.42f}, 0.06f); }, White);
    // The wheels' tops at -0.47 just overlap the rail, whose lower edge is at -0.48.
    g.Fill([](vec2 p) { return Union(Circle(p, {-0.35f, -0.64f}, 0.17f), Circle(p, {0.5f, -0.64f}, 0.17f)); }, White);
    g.Fill([](vec2 p) { return Segment(p, {-0.52f, -0.42f}, {0.7f, -0.42f}, 0.06f); }, White);
}

void Play(IconPainter& g) {
    const std::vector<vec2> tri{{-0.38f, 0.6f}, {-0.38f, -0.6f}, {0.62f, 0}};
    // Growing by 0.14 is what rounds the corners, so the triangle drawn is larger than its points.
    g.Fill([&](vec2 p) { return Polygon(p, tri) - 0.14f; }, White);
}

void Close(IconPainter& g) {
    g.Fill(
        [](vec2 p) {
            return Union(Segment(p, {-0.56f, -0.56f}, {0.56f, 0.56f}, 0.17f),
                         Segment(p, {-0.56f, 0.56f}, {0.56f, -0.56f}, 0.17f));
        },
        White);
}

void Lock(IconPainter& g) {
    g.Fill(
        [](vec2 p) {
            // The upper half of a ring, cut at y = 0.3, where two legs of the same thickness carry
            // on down into the body, whose top is at 0.12.
            const float shackle = Union(Intersect(std::abs(Circle(p, {0, 0.3f}, 0.4f)) - 0.12f, -(p.y - 0.3f)),
                                        Union(Segment(p, {-0.4f, 0.3f}, {-0.4f, -0.1f}, 0.12f),
                                              Segment(p, {0.4f, 0.3f}, {0.4f, -0.1f}, 0.12f)));
            const float body = RoundedBox(p, {0, -0.38f}, {0.66f, 0.5f}, 0.16f);
            const float hole = Union(Circle(p, {0, -0.28f}, 0.14f), RoundedBox(p, {0, -0.5f}, {0.06f, 0.18f}, 0.04f));
            // The keyhole is taken out of the finished shape, so it's see-through and not painted.
            return Subtract(Union(shackle, body), hole);
        },
        White);
}

void Star(IconPainter& g) {
    const std::vector<vec2> star = StarPoints(5, 0.92f, 0.42f);
    // A five-pointed star reaches 0.92 up but only about 0.74 down, so moving it down by 0.04
    // brings it nearer the middle.
    g.Fill([&](vec2 p) { return Polygon(p - vec2(0, -0.04f), star) - 0.05f; }, White);
}

void Soft(IconPainter& g) {
    g.Fill(
        [](vec2 p) {
            return Circle(p, {0, 0}, 1.0f);
        },
        [](vec2 p) {
            const float r = glm::length(p);
            // The Gaussian is still 0.03 at the rim. The second factor fades it to 0 over the last
            // quarter of the radius, so no edge shows.
            const float a = std::exp(-r * r * 3.5f) * glm::clamp((1.0f - r) * 4.0f, 0.0f, 1.0f);
            return vec4(1, 1, 1, a);
        });
}

void Chip(IconPainter& g) {
    const std::vector<vec2> shard{{-0.62f, -0.5f}, {0.08f, -0.78f}, {0.72f, -0.22f},
                                  {0.48f, 0.55f},  {-0.22f, 0.72f}, {-0.74f, 0.12f}};
    g.Fill([&](vec2 p) { return Polygon(p, shard); }, Rgb(0.78f, 0.78f, 0.78f));
    // The lit and dark faces meet at (0.02, 0.05), inside the shard; what they leave bare keeps
    // the middle grey.
    const std::vector<vec2> lit{{-0.74f, 0.12f}, {-0.22f, 0.72f}, {0.48f, 0.55f}, {0.02f, 0.05f}};
    g.Fill([&](vec2 p) { return Polygon(p, lit) + 0.01f; }, White);
    const std::vector<vec2> dark{{0.08f, -0.78f}, {0.72f, -0.22f}, {0.02f, 0.05f}};
    g.Fill([&](vec2 p) { return Polygon(p, dark) + 0.01f; }, Rgb(0.6f, 0.6f, 0.6f));
}

void Disc(IconPainter& g) {
    g.Fill([](vec2 p) { return Shape2D::Circle(p, {0, 0}, 0.92f); }, White);
}

void Ring(IconPainter& g) {
    // Runs from radius 0.64 to 0.92, the same outer size as Disc.
    g.Fill([](vec2 p) { return std::abs(Shape2D::Circle(p, {0, 0}, 0.78f)) - 0.14f; }, White);
}

void Sparkle(IconPainter& g) {
    g.Fill(
        [](vec2 p) {
            // A faint glow behind the star. At this circle's edge its alpha is about 0.006, so the
            // cut isn't visible.
            return Shape2D::Circle(p, {0, 0}, 0.7f);
        },
        [](vec2 p) { return vec4(1, 1, 1, 0.5f * std::exp(-glm::dot(p, p) * 9.0f)); });
    const std::vector<vec2> glint = StarPoints(4, 0.98f, 0.14f);
    g.Fill([&](vec2 p) { return Polygon(p, glint); }, White);
}

void Check(IconPainter& g) {
    g.Fill(
        [](vec2 p) {
            // The strokes share an end and a thickness, which makes the corner a round joint.
            return Union(Segment(p, {-0.62f, 0.02f}, {-0.18f, -0.45f}, 0.16f),
                         Segment(p, {-0.18f, -0.45f}, {0.66f, 0.5f}, 0.16f));
        },
        White);
}

void Plus(IconPainter& g) {
    g.Fill(
        [](vec2 p) {
            return Union(Segment(p, {-0.62f, 0}, {0.62f, 0}, 0.17f), Segment(p, {0, -0.62f}, {0, 0.62f}, 0.17f));
        },
        White);
}

void Arrow(IconPainter& g) {
    const std::vector<vec2> head{{0, 0.85f}, {0.7f, 0.1f}, {-0.7f, 0.1f}};
    g.Fill(
        [&](vec2 p) {
            // The shaft's top at 0.15 lies inside the head, so the two join without a seam.
            return Union(Polygon(p, head) - 0.08f, RoundedBox(p, {0, -0.35f}, {0.25f, 0.5f}, 0.08f));
        },
        White);
}

// A hand pointing down with its index finger, for hints that point at a control.
void Hand(IconPainter& g) {
    g.Fill(
        [](vec2 p) {
            const float finger = Segment(p, {-0.16f, -0.8f}, {-0.16f, 0.05f}, 0.17f);
            const float palm = RoundedBox(p, {0.1f, 0.38f}, {0.42f, 0.36f}, 0.18f);
            const float thumb = Segment(p, {-0.32f, 0.5f}, {-0.58f, 0.16f}, 0.15f);
            // Starts at 0.76 while the palm ends at 0.74, which leaves a fine line between them.
            const float cuff = RoundedBox(p, {0.1f, 0.86f}, {0.4f, 0.1f}, 0.05f);
            return Union(Union(finger, palm), Union(thumb, cuff));
        },
        White);
}

void Solid(IconPainter& g) {
    // Even at the corner (1, 1) the distance is -0.2, so the square is covered to its edges with
    // no soft border.
    g.Fill([](vec2 p) { return glm::max(std::abs(p.x), std::abs(p.y)) - 1.2f; }, White);
}

}  // namespace

// Has to list the same names as the table in Paint; a name in one alone is either never listed or
// can't be painted.
const std::vector<std::string>& IconArt::Names() {
    static const std::vector<std::string> names{"white",  "coin", "gem",     "pickaxe", "lightning", "person", "gear",
                                                "cart",   "play", "close",   "lock",    "star",      "soft",   "chip",
                                                "circle", "ring", "sparkle", "check",   "plus",      "arrow",  "hand"};
    return names;
}

bool IconArt::Paint(std::string_view name, IconPainter& painter) {
    using Painter = void (*)(IconPainter&);
    static const std::pair<std::string_view, Painter> table[] = {
        {"white", Solid},   {"coin", Coin},       {"gem", Gem},     {"pickaxe", Pickaxe}, {"lightning", Lightning},
        {"person", Person}, {"gear", Gear},       {"cart", Cart},   {"play", Play},       {"close", Close},
        {"lock", Lock},     {"star", Star},       {"soft", Soft},   {"chip", Chip},       {"circle", Disc},
        {"ring", Ring},     {"sparkle", Sparkle}, {"check", Check}, {"plus", Plus},       {"arrow", Arrow},
        {"hand", Hand},
    };
    for (const auto& [key, paint] : table) {
        if (key == name) {
            paint(painter);
            return true;
        }
    }
    // An unknown name leaves the painter untouched.
    return false;
}

}  // namespace strata
