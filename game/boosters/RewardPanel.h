#pragma once
// Repeats the booster strip's countdown in another place of the screen.
#include "engine/core/Component.h"

namespace strata {

class Text;

class RewardPanel : public Component {
public:
    Text* timerText = nullptr;

    void Update() override;

    static void Reflect();
};

}  // namespace strata
