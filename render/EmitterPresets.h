#pragma once
// The game's particle effects as emitter settings: chips and dust where a pickaxe meets stone, stars
// and coins when a miner is paid, the ring of a tap, the glint of a gem, the
// fountain of a layer broken through.
#include "render/ParticleEmitter.h"

namespace strata {

class EmitterPresets {
public:
    static EmitterConfig StoneChips(glm::vec3 stoneColor);
    static EmitterConfig Dust(glm::vec3 color = {0.85f, 0.75f, 0.6f});
    static EmitterConfig Stars();
    static EmitterConfig Coins();
    static EmitterConfig Tap();
    static EmitterConfig Glints();
    // Glints thrown outwards, as coins are thrown up: gems paid out.
    static EmitterConfig Gems();
    // A layer broken through: a fountain of large gold stars and coins that rains back down.
    static EmitterConfig Celebration();
};

}  // namespace strata
