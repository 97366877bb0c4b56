#pragma once
// The moves the robots share, each as a player makes it: through the controls on the screen
// (a press where a finger would go), the back key, or the ad on screen. Each returns whether
// it did something.
#include "Player.h"

namespace strata::play::habit {

// Answers the consent dialog while it shows: agrees, or with `anyAnswer` presses any of its
// controls (disagree, the way back, the privacy page).
bool AnswerConsent(PlayContext& play, bool anyAnswer);
// Closes an interstitial that covers the screen.
bool CloseInterstitial(PlayContext& play);
// Buys the cheapest upgrade the money allows, again while money allows (at most `most`).
int BuyCheapestUpgrades(PlayContext& play, int most = 20);
// Opens the level-up panel when its button shows; takes the reward, by video when asked and a
// video is ready, else with the plain claim once it shows.
bool TakeLevelUp(PlayContext& play, bool byVideo);
// Takes the offline earnings offered on return, by video when asked.
bool TakeOffline(PlayContext& play, bool byVideo);
// Opens the shop when the free gems can be had, takes them and closes the shop.
bool TakeFreeGems(PlayContext& play, bool byVideo);
// Takes the timed offer on top by video; else presses a timed offer button that shows, which
// opens its offer for the next turn. False when neither happened.
bool TakeTimedOffers(PlayContext& play);
// Taps the VIP visitor while it is in the mine, then takes its reward by video.
bool TakeVip(PlayContext& play);
// Spends gems on the cheapest shop booster they pay for, while no shop booster runs.
bool BuyShopBooster(PlayContext& play);
// Takes the permanent earning booster by video when its button shows.
bool TakePermanentBooster(PlayContext& play);
// Moves on when the next-world panel shows, and waits for the new world.
bool MoveOnToNextWorld(PlayContext& play);
// The back key: closes the panel on top, when it has a close control.
bool CloseTopPanel(PlayContext& play);
// Closes a timed offer or VIP panel this player does not want, and the not-enough panel.
bool DeclineOffers(PlayContext& play);

// The greedy buyer's whole turn without the running on: interstitials, the next world, the
// offline earnings and level-ups taken plainly, other offers declined, then the upgrades.
void PlayGreedily(PlayContext& play);

// The video watcher's turn without the running on: as the greedy buyer, but every reward is
// taken by video (level-ups, offline earnings, timed offers, the permanent booster, the VIP),
// and gems go to the shop's boosters.
void PlayWithVideos(PlayContext& play);

}  // namespace strata::play::habit
