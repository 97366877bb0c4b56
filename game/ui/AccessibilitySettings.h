#pragma once
// Keeps the player's text size and reduced motion in force on every screen, the loading screen
// included: it outlives scene changes and hands the stored settings to the engine every frame,
// so a change from the settings, an imported save or an outside edit shows at once. A second
// one removes its own object.
#include "engine/core/Component.h"

namespace strata {

class AccessibilitySettings : public Component {
public:
    inline static AccessibilitySettings* Instance = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect();
};

}  // namespace strata
