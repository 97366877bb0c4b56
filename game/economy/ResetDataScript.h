#pragma once
// The short scene between two worlds: clears the per-layer progress of the world just left and
// loads the gameplay scene again. Money, gems, upgrades and prices carry over untouched.
#include "engine/core/Component.h"

namespace strata {

class ResetDataScript : public Component {
public:
    static constexpr int kLayers = 8;
    // Back at the first world, the player starts with a full crew.
    static constexpr int kHiredOnReturn = 10;

    void OnEnable() override;

    static void Reflect();
};

}  // namespace strata
