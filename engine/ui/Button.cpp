/*
 * Turns a click into the onClick event, provided the control is interactable at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/Reflect.h"

namespace strata {

void Button::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::Reflect() { Registrar<Button, Selectable>("Button").Field("onClick", &Button::onClick); }

}  // namespace strata
