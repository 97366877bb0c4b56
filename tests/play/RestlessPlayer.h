#pragma once
// Plays as the video watcher and cannot leave the panels alone: opens and closes the shop,
// the settings and the level-up panel and presses whatever they hold, at random moments and
// also in the very frame a layer or the whole world completes.
#include "Player.h"

namespace strata::play {

class RestlessPlayer : public Player {
public:
    const char* Name() const override { return "restless-player"; }
    void Turn(PlayContext& play) override;

private:
    // Opens a panel or closes the one on top, by chance.
    void Fidget(PlayContext& play);
    // Presses any control of the panel on top: toggles, claims, purchases, videos.
    void PokeInside(PlayContext& play);
};

}  // namespace strata::play
