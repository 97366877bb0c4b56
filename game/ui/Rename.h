#pragma once
// An aid for laying out screens: names the children of its object "1", "2", ... in child
// order. Content tools call Reset; nothing in play does.
#include "engine/core/Component.h"

namespace strata {

class Rename : public Component {
public:
    void Reset();

    static void Reflect();
};

}  // namespace strata
