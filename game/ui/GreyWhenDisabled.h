#pragma once
// Greys the parts of a control (its icon, labels, price) while it does not accept presses, so a
// disabled upgrade reads as unavailable but stays readable. The control tints its own
// background; this covers the graphics on top of it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace strata {

class Graphic;
class Selectable;

class GreyWhenDisabled : public Component {
public:
    Selectable* control = nullptr;  // none: the control on this object
    std::vector<Graphic*> graphics;
    // How much of its own colour a greyed graphic keeps (0: plain grey), and how light it is.
    float saturation = 0.15f;
    float brightness = 0.85f;

    void Awake() override;
    void LateUpdate() override;

    static Color Greyed(Color c, float saturation, float brightness);

    static void Reflect();

private:
    void Apply(bool enabled);

    std::vector<Color> _colors;  // as laid out in the scene
    int _shown = -1;             // -1 not yet, 0 greyed, 1 normal
};

}  // namespace strata
