#pragma once
// The numbers the pacing estimate plays with: the economy's default tuning, the miners' animation
// timings and the player the estimate imagines. A description may override any of them.
namespace strata::worldgen {

struct PacingTuning {
    // Economy defaults.
    double tripEarning = 500;   // money per full load
    double earningStep = 20;    // added by each profit upgrade
    double startPrice = 500;    // first price of every upgrade
    double profitSeconds = 30;  // upgrade time settings
    double speedSeconds = 30;
    double hiringSeconds = 120;
    double divisor = 11.4;  // price divisor of each upgrade, falls with every purchase
    double divisorStep = 0.1;
    double divisorMin = 2.0;
    double speed = 2.0;  // miners' base speed, units per second
    double speedStep = 0.1;
    double speedMax = 6.0;
    double speedFactor = 0.01;  // added to the animation speed; +0.05 per speed upgrade
    double speedFactorStep = 0.05;
    double releaseInterval = 1.5;  // seconds of boosted time between two releases of a layer
    int startMiners = 1;
    int minersPerLayer = 5;
    // Miner animation: the working clip's length and the clip times (seconds) at which the axe
    // comes down and goes up again. Read from the miner's content when present.
    double workClip = 1.0;
    double axeDownTime = 0.45;
    double axeUpTime = 0.7;
    int maxHits = 3;
    // The imagined player: claims the level-up bonus every `levelUpSeconds` (a share of the
    // average upgrade price), always hires when it can, and buys a speed or profit upgrade only
    // when it costs at most `sideBuyRatio` of the next hire. No boosters, videos or gems.
    double levelUpSeconds = 30;
    double levelUpPercent = 25;
    double sideBuyRatio = 0.2;
    double stepSeconds = 0.05;  // simulation step
    double maxHours = 24;       // the estimate gives up after this much play
};

struct PacingTargets {
    double firstTripSeconds = 15;
    double layerMinutesMin = 3;  // per layer, five miners at the speed the player has by then
    double layerMinutesMax = 8;
    double worldHoursMin = 2;
    double worldHoursMax = 5;
};

}  // namespace strata::worldgen
