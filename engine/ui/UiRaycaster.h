#pragma once
// Which UI graphics lie under a screen point, topmost first. Drawing order: canvases by sorting
// order (a later-enabled canvas over an earlier one of the same order), and inside a canvas
// children over their parent and later siblings over earlier ones.
#include "engine/core/Math.h"

#include <vector>

namespace strata {

class Canvas;
class GameObject;
class Graphic;

class UiRaycaster {
public:
    // The graphics of one canvas that starts a drawing order, bottom first.
    static std::vector<Graphic*> CanvasGraphics(const Canvas& sortRoot);
    // Every graphic of the screen-space canvases, bottom first (what the renderer draws).
    static std::vector<Graphic*> DrawOrder();
    // The graphics that catch a press at the point, topmost first.
    static std::vector<Graphic*> RaycastAll(Vector2 screen);
    static Graphic* Raycast(Vector2 screen);
    // Catches a press there: a raycast target, active and enabled, on its rectangle, inside every
    // mask above it, and under no canvas group that lets presses through.
    static bool Hits(const Graphic& graphic, Vector2 screen);
};

}  // namespace strata
