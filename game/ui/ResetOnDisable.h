#pragma once
// Lets a binding remove the object it sits on.
#include "engine/core/Component.h"

namespace strata {

class ResetOnDisable : public Component {
public:
    void DestroyObject();

    static void Reflect();
};

}  // namespace strata
