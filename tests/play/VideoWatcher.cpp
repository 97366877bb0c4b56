/*
 * Plays with videos each turn and claims free gems once 120 seconds have passed since the last
 * claim.
 */
#include "VideoWatcher.h"

#include "Habits.h"

namespace strata::play {

void VideoWatcher::Turn(PlayContext& play) {
    habit::PlayWithVideos(play);
    if (play.device.moment() >= _nextFreeGems) {
        habit::TakeFreeGems(play, true);
        _nextFreeGems = play.device.moment() + 120;
    }
    play.device.Run(1);
}

}  // namespace strata::play
