#pragma once
// The desktop's keys for what a finger does on the gameplay screen: 1, 2 and 3 press the
// profit, speed and hiring upgrades, S the shop button, M flips the music switch (the game's one
// volume, so every sound). A key presses the control as a tap at its middle would: a control
// that is hidden, covered by a panel or not taking presses does nothing. Esc (the top panel's
// close), F1 (the inspector) and F11 (full screen) belong to the desktop client itself.
#include "engine/core/Component.h"

namespace strata {

class Selectable;
class Toggle;

class KeyboardShortcuts : public Component {
public:
    Selectable* earningButton = nullptr;
    Selectable* speedButton = nullptr;
    Selectable* hiringButton = nullptr;
    Selectable* shopButton = nullptr;
    Toggle* musicToggle = nullptr;

    void Update() override;

    // Presses the control as a finger tapping its middle would; false when the tap would land
    // on something else or the control takes no presses now.
    static bool Tap(Selectable* control);
    // M: the music switch flipped and stored, as its toggle in the settings does.
    void ToggleMute();

    static void Reflect();
};

}  // namespace strata
