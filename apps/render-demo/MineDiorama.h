#pragma once
// The demo's stylised mine: a column of stone layers with tunnels, miners at work, a cart, the house
// and the lift at the top. It fills a RenderFrame's 3D part for a point in time.
#include "render/EmitterPresets.h"
#include "render/RenderFrame.h"

#include <vector>

namespace strata {

class MineDiorama {
public:
    MineDiorama();

    // Steps the particles by dt and writes camera, light, meshes, particles and world texts.
    void Fill(RenderFrame& frame, float time, float dt, float particleDensity);
    void Tap(glm::vec3 where);

private:
    struct Layer {
        float top;
        float height;
        glm::vec3 stone;
        glm::vec3 rock;
        int direction; // the open face: quarter turns from +z
        int side;      // the gallery runs to +1 or -1 along that face
    };
    struct Miner {
        glm::vec3 base;
        float facing; // radians around y
        float phase;
        glm::vec3 shirt;
    };

    static glm::vec3 Map(glm::vec3 p, const Layer& layer);
    void AddLayer(std::vector<MeshDraw>& out, const Layer& layer, int index) const;
    void AddSurface(std::vector<MeshDraw>& out, float time) const;
    void AddMiner(std::vector<MeshDraw>& out, const Miner& miner, float time) const;
    void AddCart(std::vector<MeshDraw>& out, float time) const;

    std::vector<Layer> _layers;
    std::vector<Miner> _miners;
    std::vector<ParticleEmitter> _chips;
    std::vector<ParticleEmitter> _dust;
    ParticleEmitter _stars;
    ParticleEmitter _coins;
    ParticleEmitter _glints;
    ParticleEmitter _tap;
    float _lastBurst = -10.0f;
};

} // namespace strata
