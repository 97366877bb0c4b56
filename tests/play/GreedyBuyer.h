#pragma once
// Buys the cheapest upgrade the money allows, takes level-ups and free gems, closes
// interstitials and every other offer, and moves on when a world is done.
#include "Player.h"

namespace strata::play {

class GreedyBuyer : public Player {
public:
    const char* Name() const override { return "greedy-buyer"; }
    void Turn(PlayContext& play) override;

private:
    double _nextFreeGems = 60;  // moment of the next look into the shop
};

}  // namespace strata::play
