#pragma once
// The shapes the UI shader draws, on the CPU: the same rounded-box distance, and the area a box's
// quad must cover so its anti-aliased edge and its shadow are not cut off.
#include "render/UiRect.h"

#include <glm/glm.hpp>

namespace strata {

class UiGeometry {
public:
    // Corner radii larger than half the short side would fold the shape; they are clamped.
    static float ClampRadius(const UiRect& rect, float radius);
    // Negative inside, positive outside, in pixels; `p` relative to the rect's centre.
    static float RoundedBoxDistance(glm::vec2 p, glm::vec2 halfSize, float radius);
    // Covers the rect plus an anti-aliasing margin of one pixel.
    static UiRect BoxQuad(const UiRect& rect);
    // Covers everything the blurred shadow of `rect` can darken.
    static UiRect ShadowQuad(const UiRect& rect, glm::vec2 offset, float spread, float blur);
    // The part of a rect a fill amount shows: horizontal from the left, vertical from the bottom.
    static UiRect FillPart(const UiRect& rect, bool vertical, float amount);
    // A square icon fitted inside a rect, centred.
    static UiRect FitSquare(const UiRect& rect);
};

}  // namespace strata
