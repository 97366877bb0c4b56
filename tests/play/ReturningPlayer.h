#pragma once
// Plays as the greedy buyer in short sessions: quits, the wall clock moves on by minutes
// or hours, and the app is launched again on the same device (the store survives).
#include "Player.h"

namespace strata::play {

class ReturningPlayer : public Player {
public:
    const char* Name() const override { return "returning-player"; }
    void Turn(PlayContext& play) override;

private:
    double _sessionEnds = -1;  // moment this session quits; -1 before the first is drawn
};

}  // namespace strata::play
