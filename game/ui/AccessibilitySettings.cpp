/*
 * Holds a single instance across scenes, which applies the stored settings on waking and at each
 * update.
 */
#include "game/ui/AccessibilitySettings.h"

#include "engine/reflect/Reflect.h"
#include "game/ui/Accessibility.h"

namespace strata {

void AccessibilitySettings::Awake() {
    if (Instance && Instance != this) {
        Destroy(gameObject);
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject);
    Accessibility::Apply();
}

void AccessibilitySettings::Update() {
    if (Instance == this) Accessibility::Apply();
}

void AccessibilitySettings::OnDestroy() {
    // A duplicate going away must not clear the first one's Instance, or its updates would stop
    // applying.
    if (Instance == this) Instance = nullptr;
}

void AccessibilitySettings::Reflect() { Registrar<AccessibilitySettings>("AccessibilitySettings"); }

}  // namespace strata
