#include "VideoWatcher.h"

#include "Habits.h"

namespace strata::play {

void VideoWatcher::Turn(PlayContext& play) {
    habit::CloseInterstitial(play);
    habit::MoveOnToNextWorld(play);
    habit::TakeOffline(play, true);
    habit::TakeLevelUp(play, true);
    // An offer left open that could not be had is declined.
    if (!habit::TakeTimedOffers(play)) habit::DeclineOffers(play);
    habit::TakePermanentBooster(play);
    if (play.Chance(0.2)) habit::TakeVip(play);
    if (play.Chance(0.02)) habit::BuyShopBooster(play);
    habit::BuyCheapestUpgrades(play);
    if (play.device.moment() >= _nextFreeGems) {
        habit::TakeFreeGems(play, true);
        _nextFreeGems = play.device.moment() + 120;
    }
    play.device.Run(1);
}

}  // namespace strata::play
