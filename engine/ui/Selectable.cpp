/*
 * Works out a control's look from its current state at each read: the interactable checks and the
 * press count give a selection state, and the tint and scale are chosen from that state and the
 * transition. No result is stored here, so a changed flag or colour shows at the next read.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace strata {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && !IsDestroyed() && CanvasGroup::GroupsAllowInteraction(gameObject);
}

SelectionState Selectable::currentSelectionState() const {
    // Disabled is tested first, so a control switched off while a finger still holds it stops
    // looking pressed.
    if (!IsInteractable()) return SelectionState::Disabled;
    return isPressed() ? SelectionState::Pressed : SelectionState::Normal;
}

// The fallback is looked up on each call and not written back, so targetGraphic stays as set.
Graphic* Selectable::TargetGraphic() const {
    return targetGraphic ? targetGraphic : gameObject->GetComponent<Graphic>();
}

Color Selectable::CurrentTint() const {
    if (transition != SelectableTransition::ColorTint) return Color::White();
    switch (currentSelectionState()) {
        case SelectionState::Pressed: return pressedColor;
        case SelectionState::Disabled: return disabledColor;
        case SelectionState::Normal: break;
    }
    return normalColor;
}

// A disabled control keeps full scale even while held, since its state is then Disabled.
float Selectable::CurrentScale() const {
    return transition == SelectableTransition::Scale && currentSelectionState() == SelectionState::Pressed
               ? pressedScale
               : 1.0f;
}

void Selectable::Reflect() {
    Registrar<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("pressedScale", &Selectable::pressedScale)
        .Property<SelectionState>("currentSelectionState",
                                  [](const Selectable& s) { return s.currentSelectionState(); });
}

}  // namespace strata
