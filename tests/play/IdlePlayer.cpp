#include "IdlePlayer.h"

#include "GameView.h"
#include "Habits.h"

namespace strata::play {

void IdlePlayer::Turn(PlayContext& play) {
    if (play.device.moment() >= _nextLook) {
        _nextLook = play.device.moment() + kLookEvery;
        // A look: a few seconds of tapping through whatever waits, then the phone goes down.
        for (int i = 0; i < 8; ++i) {
            habit::PlayGreedily(play);
            habit::CloseTopPanel(play);
            play.device.Run(1);
        }
        return;
    }
    play.device.Run(1);
}

}  // namespace strata::play
