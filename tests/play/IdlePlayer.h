#pragma once
// Leaves the game running and looks in every ten minutes: closes what is open, takes the
// level-up and the offline earnings, buys what the money allows, moves on from a finished world.
#include "Player.h"

namespace strata::play {

class IdlePlayer : public Player {
public:
    const char* Name() const override { return "idle-player"; }
    void Turn(PlayContext& play) override;

    static constexpr double kLookEvery = 600;

private:
    double _nextLook = kLookEvery;
};

}  // namespace strata::play
