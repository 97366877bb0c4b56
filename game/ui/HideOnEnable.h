#pragma once
// Hides a set of objects whenever this one is shown.
#include "engine/core/Component.h"

#include <vector>

namespace strata {

class HideOnEnable : public Component {
public:
    std::vector<GameObject*> target;

    void OnEnable() override;

    static void Reflect();
};

}  // namespace strata
