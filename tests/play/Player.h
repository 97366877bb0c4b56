#pragma once
// A robot player: one habit of play, turn by turn. A turn is what the player does, then about a
// second of the game running on (longer when the player leaves and comes back); the checks
// follow every turn. All chance comes from the run's seeded generator, so a seed replays.
#include "Invariants.h"
#include "PlayDevice.h"

#include <random>

namespace strata::play {

struct PlayContext {
    PlayDevice& device;
    std::mt19937& rng;
    Invariants& checks;

    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < p; }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng); }
};

class Player {
public:
    virtual ~Player() = default;
    virtual const char* Name() const = 0;
    virtual void Turn(PlayContext& play) = 0;
};

}  // namespace strata::play
