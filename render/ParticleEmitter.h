#pragma once
// A small particle simulation that produces camera-facing sprites. Stone chips, dust, stars, coins
// and the tap effect are just configurations (see EmitterPresets); the caller moves the emitter,
// bursts it and steps it with its own clock.
#include "render/RenderFrame.h"
#include "render/Rng.h"

#include <glm/glm.hpp>

#include <vector>

namespace strata {

struct EmitterConfig {
    SpriteShape shape = SpriteShape::Soft;
    bool additive = false;
    int burstCount = 10;  // particles per Burst()
    float rate = 0.0f;    // particles per second while emitting
    int maxParticles = 256;
    float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
    float speedMin = 1.0f, speedMax = 2.0f;
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float spreadDegrees = 45.0f;  // cone around the direction; 180 throws in every direction
    glm::vec3 spawnExtent{0.0f};  // half size of the box particles start in
    float gravity = 0.0f;         // world units per second squared, downwards
    float drag = 0.0f;            // share of speed lost per second
    float sizeStart = 0.2f, sizeEnd = 0.1f;
    float sizeJitter = 0.2f;  // +- share of the size
    glm::vec4 colorStart{1.0f};
    glm::vec4 colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
    float spinMax = 0.0f;  // radians per second, either way
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(EmitterConfig config, std::uint32_t seed = 1);

    glm::vec3 position{0.0f};
    bool emitting = false;

    // The share of particles actually spawned (a quality level's particle scale).
    void SetDensity(float density) { _density = density; }
    void Burst(int count = -1);
    void Update(float dt);
    void AppendTo(std::vector<ParticleSprite>& out) const;
    std::size_t Alive() const { return _particles.size(); }
    const EmitterConfig& Config() const { return _config; }
    void Clear() { _particles.clear(); }

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        float spin;
    };
    void Spawn();

    EmitterConfig _config;
    Rng _rng;
    float _density = 1.0f;
    float _rateCarry = 0.0f;
    std::vector<Particle> _particles;
};

}  // namespace strata
