#pragma once
// A group of flying coin or gem icons, shown by the effects when money or gems come in: each
// icon flies a little faster than the one before, and after a few seconds the group hides.
#include "engine/core/Component.h"

#include <vector>

namespace strata {

class CoinsMove;

class CoinMovement : public Component {
public:
    std::vector<CoinsMove*> coins;
    float startSpeed = 500.0f;
    float addSpeed = 50.0f;
    int disableTime = 3;

    void Awake() override;
    void OnEnable() override;

    static void Reflect();
};

}  // namespace strata
