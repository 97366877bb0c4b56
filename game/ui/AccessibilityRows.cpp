/*
 * Shows the stored text size and reduced motion, and turns a tap on either row into a stored
 * change. Each handler stores first and then calls Apply, which reads the store.
 */
#include "game/ui/AccessibilityRows.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/Accessibility.h"

#include <string>

namespace strata {

void AccessibilityRows::OnEnable() { Show(); }

void AccessibilityRows::CycleTextSize() {
    // A stored 130 reads as 100, so the tap moves on to 125.
    Accessibility::SetTextSize(Accessibility::NextTextSize(Accessibility::TextSize()));
    Accessibility::Apply();
    Show();
}

void AccessibilityRows::MotionUpdate() {
    if (!motionToggle) return;
    Accessibility::SetReducedMotion(motionToggle->isOn());
    Accessibility::Apply();
}

void AccessibilityRows::Show() {
    if (textSizeValue) textSizeValue->text = std::to_string(Accessibility::TextSize()) + " %";
    // Were MotionUpdate notified here, merely showing the device's wish would store it as the
    // player's choice.
    if (motionToggle) motionToggle->SetIsOnWithoutNotify(Accessibility::ReducedMotion());
}

void AccessibilityRows::Reflect() {
    Registrar<AccessibilityRows>("AccessibilityRows")
        .Field("textSizeValue", &AccessibilityRows::textSizeValue)
        .Field("motionToggle", &AccessibilityRows::motionToggle)
        .Operation("CycleTextSize", &AccessibilityRows::CycleTextSize)
        .Operation("MotionUpdate", &AccessibilityRows::MotionUpdate);
}

}  // namespace strata
