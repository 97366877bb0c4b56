#pragma once
// Plays as the greedy buyer, and takes every rewarded offer with a video watched to the
// end: level-ups, offline earnings, the timed offers, the permanent booster and free gems.
#include "Player.h"

namespace strata::play {

class VideoWatcher : public Player {
public:
    const char* Name() const override { return "video-watcher"; }
    void Turn(PlayContext& play) override;

private:
    double _nextFreeGems = 60;
};

}  // namespace strata::play
