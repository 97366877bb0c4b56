#pragma once
// Shows one object exactly while this one is hidden (a placeholder for a control that comes
// and goes).
#include "engine/core/Component.h"

namespace strata {

class EnableDisable : public Component {
public:
    GameObject* emptyObject = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect();
};

}  // namespace strata
