#pragma once
// A control that does something when tapped: its scene bindings and code listeners run when a
// finger goes down and comes up on it while it accepts presses.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace strata {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEvent& e) override;
    static void Reflect();
};

}  // namespace strata
