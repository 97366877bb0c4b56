#pragma once
// Anything of the UI that is drawn: a colour, and whether it catches presses. The renderer
// draws graphics in the event system's drawing order; the raycaster tests them in reverse.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>

namespace strata {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    // False lets presses through to whatever lies below (labels on a card, decorations).
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Whether the point lies on this graphic's own rectangle; masks and groups above it are the
    // raycaster's business.
    bool ContainsScreenPoint(Vector2 screen) const;
    // The colour's alpha times every canvas group above.
    float EffectiveAlpha() const;

    static void Reflect();

protected:
    Graphic() = default;
};

}  // namespace strata
