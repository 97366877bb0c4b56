#pragma once
// The base of every control a finger presses (buttons, toggles, sliders): whether it accepts
// presses, and how it looks while pressed or disabled. The renderer reads CurrentTint() and
// CurrentScale(); the event system calls the pointer callbacks.
#include "engine/core/Component.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/PointerEvent.h"

namespace strata {

class Graphic;

enum class SelectableTransition { None, ColorTint, Scale };
enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public Component {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Graphic* targetGraphic = nullptr;  // none: the graphic on the control's own object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    // Greyed but readable.
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.8f};
    float pressedScale = 0.95f;

    // Accepts presses now: interactable, active and enabled, and allowed by every canvas group above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPressed() const { return _pressCount > 0; }
    Graphic* TargetGraphic() const;
    // The tint for the target graphic, and the scale to draw the control at.
    Color CurrentTint() const;
    float CurrentScale() const;

    // From the event system.
    virtual void OnPointerDown(const PointerEvent&) { ++_pressCount; }
    virtual void OnPointerUp(const PointerEvent&) {
        if (_pressCount > 0) --_pressCount;
    }
    virtual void OnPointerClick(const PointerEvent&) {}

    void OnDisable() override { _pressCount = 0; }
    static void Reflect();

protected:
    Selectable() = default;

private:
    int _pressCount = 0;  // fingers holding it down
};

}  // namespace strata

STRATA_ENUM_NAMES(strata::SelectableTransition, "None", "ColorTint", "Scale");
STRATA_ENUM_NAMES(strata::SelectionState, "Normal", "Pressed", "Disabled");
