#pragma once
// Anything of the UI that is drawn: a colour, and whether it catches presses. The renderer
// draws graphics in the event system's drawing order; the raycaster tests them in reverse.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

#include <optional>

namespace strata {

class Canvas;
class RectTransform;
class Selectable;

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

    // For the renderer: whether it is drawn at all (a mask may hide its own graphic), the colour
    // to draw with (tinted by the control it belongs to, faded by the groups above), the scale
    // of that control's press feedback, and the screen rectangle the masks above clip it to.
    bool IsDrawn() const;
    Color DrawColor() const;
    float DrawScale() const;
    std::optional<Rect> ClipRect() const;

    static void Reflect();

protected:
    Graphic() = default;

private:
    // The control on this object or its parent whose target graphic this is.
    Selectable* Control() const;
};

}  // namespace strata
