#pragma once
// A finger as the event system hands it to controls, and what a draggable control implements.
#include "engine/core/Math.h"

namespace strata {

struct PointerEvent {
    int fingerId = 0;
    Vector2 position{0, 0};       // screen pixels
    Vector2 delta{0, 0};          // since the previous frame
    Vector2 pressPosition{0, 0};  // where the finger went down
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    // A finger went down on it and may start dragging (a scroll view stops gliding here).
    virtual void OnInitializePotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // False: dragging starts at the press (a slider follows the finger at once).
    virtual bool UsesDragThreshold() const { return true; }
    // Whether it takes drags now (a slider that is not interactable does not).
    virtual bool AcceptsDrag() const { return true; }
};

}  // namespace strata
