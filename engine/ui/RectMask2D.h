#pragma once
// Clips everything below it to its rectangle without needing a graphic of its own.
#include "engine/core/Component.h"

namespace strata {

class RectMask2D : public Component {
public:
    static void Reflect();
};

}  // namespace strata
