/*
 * Alternates greedy play over a randomly drawn session with quitting, moving the clock on and
 * launching back into play.
 */
#include "ReturningPlayer.h"

#include "GameView.h"
#include "Habits.h"

#include <random>

namespace strata::play {

void ReturningPlayer::Turn(PlayContext& play) {
    // A negative end means none is drawn; the relaunch below restores -1, so the next turn draws a
    // new length.
    if (_sessionEnds < 0)
        _sessionEnds = play.device.moment() + std::uniform_real_distribution<double>(5 * 60, 25 * 60)(play.rng);
    if (play.device.moment() < _sessionEnds) {
        habit::PlayGreedily(play);
        play.device.Run(1);
        return;
    }
    // Away for a coffee, an afternoon or a night.
    const double away = play.Chance(0.3) ? std::uniform_real_distribution<double>(10, 5 * 60)(play.rng)
                                         : std::uniform_real_distribution<double>(10 * 60, 9 * 3600)(play.rng);
    play.device.Quit();
    play.device.MoveClock(away);
    play.device.LaunchIntoPlay();
    _sessionEnds = -1;
    play.device.Run(1);
}

}  // namespace strata::play
