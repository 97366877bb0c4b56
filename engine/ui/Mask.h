#pragma once
// Clips everything below it to its rectangle, for drawing and for presses (a scroll view's
// window). The mask's own graphic may be hidden while it still clips.
#include "engine/core/Component.h"

namespace strata {

class Mask : public Component {
public:
    bool showMaskGraphic = true;
    static void Reflect();
};

}  // namespace strata
