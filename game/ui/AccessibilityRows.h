#pragma once
// The accessibility rows of the settings: Text size shows the size in use and, on a tap, moves
// to the next (100, 125, 150 %); the Reduced motion switch turns it on or off. Both are stored
// at once and take effect in the same frame.
#include "engine/core/Component.h"

namespace strata {

class Text;
class Toggle;

class AccessibilityRows : public Component {
public:
    Text* textSizeValue = nullptr;
    Toggle* motionToggle = nullptr;

    void OnEnable() override;
    void CycleTextSize();
    void MotionUpdate();

    static void Reflect();

private:
    void Show();
};

}  // namespace strata
