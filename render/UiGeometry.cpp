/*
 * Computes the rectangles and distances needed to draw boxes, shadows, fills and icons, as pure
 * functions in UI pixels.
 */
#include "render/UiGeometry.h"

#include <algorithm>

namespace strata {

float UiGeometry::ClampRadius(const UiRect& rect, float radius) {
    // A 40 x 10 rect limits the radius to 5. The inner max keeps the upper bound from going below
    // 0 for negative sizes, which std::clamp does not allow.
    return std::clamp(radius, 0.0f, std::max(0.0f, std::min(rect.width, rect.height) * 0.5f));
}

float UiGeometry::RoundedBoxDistance(glm::vec2 p, glm::vec2 halfSize, float radius) {
    const glm::vec2 q = glm::abs(p) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

UiRect UiGeometry::BoxQuad(const UiRect& rect) { return rect.Inset(-1.0f); }

UiRect UiGeometry::ShadowQuad(const UiRect& rect, glm::vec2 offset, float spread, float blur) {
    // A negative inset grows the rect on every side; negative spread or blur counts as 0.
    UiRect r = rect.Inset(-(std::max(0.0f, spread) + std::max(0.0f, blur) + 1.0f));
    r.x += offset.x;
    r.y += offset.y;
    return r;
}

UiRect UiGeometry::FillPart(const UiRect& rect, bool vertical, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (vertical) {
        const float h = rect.height * amount;
        // The lower edge stays put: a quarter of a height of 40 is 10, starting 30 down.
        return {rect.x, rect.Bottom() - h, rect.width, h};
    }
    return {rect.x, rect.y, rect.width * amount, rect.height};
}

UiRect UiGeometry::FitSquare(const UiRect& rect) {
    const float side = std::min(rect.width, rect.height);
    return UiRect::FromCentre(rect.Centre(), {side, side});
}

}  // namespace strata
