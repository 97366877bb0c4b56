/*
 * Plays a greedy turn, looks for free gems at most every 300 seconds, then runs one second.
 */
#include "GreedyBuyer.h"

#include "Habits.h"

namespace strata::play {

void GreedyBuyer::Turn(PlayContext& play) {
    habit::PlayGreedily(play);
    if (play.device.moment() >= _nextFreeGems) {
        habit::TakeFreeGems(play, false);
        _nextFreeGems = play.device.moment() + 300;
    }
    play.device.Run(1);
}

}  // namespace strata::play
