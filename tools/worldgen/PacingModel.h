#pragma once
// Estimates how a world plays with the default tuning, without playing it: the first trip, the
// trip times and loads of each layer, each layer's minutes with five miners, and a play-through by
// an imagined player (PacingTuning) that gives the hours for the whole world.
#include "tools/worldgen/PacingTuning.h"

#include <string>
#include <vector>

namespace strata::worldgen {

// What the estimate needs of a layer's shape: walking distances in world units.
struct LayerRoute {
    double common = 0;           // house to entrance
    double entranceToRoute = 0;  // entrance to the first route point
    double dropToEntrance = 0;
    std::vector<double> routeDistance;  // from the first route point to each one
};

// The economy as the player carries it from one world into the next.
struct EconomyState {
    double money = 0;
    double earning = 0;
    double hirePrice = 0, speedPrice = 0, profitPrice = 0;
    int hireLevel = 1, speedLevel = 1, profitLevel = 1;
    double hireDivisor = 0, speedDivisor = 0, profitDivisor = 0;
    double speed = 0;
    double speedFactor = 0;
    int hired = 0;
    static EconomyState NewGame(const PacingTuning& t);
};

struct LayerEstimate {
    int routePoints = 0;
    int loads = 0;                                       // full loads that carry the working point to the end
    double tripFirst = 0, tripMiddle = 0, tripLast = 0;  // one miner, base speed, seconds
    double fiveMinerMinutes = 0;                         // five miners, base speed, no upgrades
    double fiveMinerPlayMinutes = 0;                     // five miners at the speed the play-through has when it opens
    double opened = -1, completed = -1;                  // play-through, seconds; -1: never
};

struct PacingReport {
    bool carried = false;  // the play-through starts from the previous world's economy
    int startMiners = 0;
    double firstTrip = -1;     // seconds from the world appearing to the first trip's pay
    double firstUpgrade = -1;  // seconds until the cheapest upgrade is affordable
    std::vector<LayerEstimate> layers;
    double capReached = -1;
    double worldComplete = -1;
    double idleSeconds = 0;  // no miner left working a layer while the world is unfinished
    int hiresBought = 0, speedBought = 0, profitBought = 0, levelUps = 0;
    EconomyState start, end;  // as the world begins and as it completes
    std::vector<std::string> notes;

    // The figures as a designer reads them, compared with the targets.
    std::string Text(const std::string& title, const PacingTargets& targets, const PacingTuning& tuning) const;
};

class PacingModel {
public:
    PacingModel(PacingTuning tuning, std::vector<LayerRoute> layers, int maxCharacters);
    // `carried`: the economy the player brings from the previous world (its miners all come
    // along); null for a new game.
    PacingReport Estimate(const EconomyState* carried) const;
    // Seconds for `miners` miners waiting at the drop point to carry a layer to its end, at a
    // fixed speed; -1 when they do not within the tuning's hours.
    double SecondsToFinish(int layer, int miners, double speed, double speedFactor) const;
    // One trip of one miner working at route point `index`, without waiting, at base speed.
    double TripSeconds(const LayerRoute& layer, int index) const;

private:
    void PlayThrough(PacingReport& report, const EconomyState& start, bool carried) const;

    PacingTuning _tuning;
    std::vector<LayerRoute> _layers;
    int _maxCharacters;
};

}  // namespace strata::worldgen
