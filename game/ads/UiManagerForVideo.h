#pragma once
// A canvas holder kept for the video screens; nothing in the game drives it.
#include "engine/core/Component.h"

namespace strata {

class UiManagerForVideo : public Component {
public:
    GameObject* canvas = nullptr;
    bool once = false;

    void onceFalser();

    static void Reflect();
};

}  // namespace strata
