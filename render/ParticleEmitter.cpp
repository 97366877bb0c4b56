/*
 * Keeps a capped list of live particles, moves them with a caller-supplied time step and turns
 * them into sprites on request. Burst and the continuous rate in Update both go through Spawn,
 * which silently drops particles beyond the cap. Random values come from the emitter's own seeded
 * generator, so the order of draws in Spawn decides what a seed looks like.
 */
#include "render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace strata {

ParticleEmitter::ParticleEmitter(EmitterConfig config, std::uint32_t seed) : _config(config), _rng(seed) {}

void ParticleEmitter::Spawn() {
    if (static_cast<int>(_particles.size()) >= _config.maxParticles) return;
    // A direction inside the cone: uniform on the cap of the unit sphere around the axis.
    const glm::vec3 axis = glm::length(_config.direction) > 0 ? glm::normalize(_config.direction) : glm::vec3(0, 1, 0);
    const float spread = glm::radians(std::clamp(_config.spreadDegrees, 0.0f, 180.0f));
    // Drawing the cosine evenly, not the angle, avoids crowding at the axis: a spread of 180
    // covers 1 down to -1, the whole sphere.
    const float cosTheta = 1.0f - _rng.Float() * (1.0f - std::cos(spread));
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = _rng.Range(0.0f, 6.2831853f);
    // The helper must not be parallel to the axis, or the cross product would be zero and could
    // not be normalized.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis, helper)), v = glm::cross(axis, u);
    const glm::vec3 dir = axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;

    Particle p;
    p.position = position + glm::vec3(_rng.Range(-1, 1), _rng.Range(-1, 1), _rng.Range(-1, 1)) * _config.spawnExtent;
    p.velocity = dir * _rng.Range(_config.speedMin, _config.speedMax);
    p.age = 0;
    // The floor keeps the age / lifetime division in AppendTo away from zero.
    p.lifetime = std::max(0.01f, _rng.Range(_config.lifetimeMin, _config.lifetimeMax));
    p.size = 1.0f + _rng.Range(-_config.sizeJitter, _config.sizeJitter);
    p.rotation = _rng.Range(0.0f, 6.2831853f);
    p.spin = _rng.Range(-_config.spinMax, _config.spinMax);
    _particles.push_back(p);
}

// A negative count means the configured burst; zero spawns nothing. With density 0.1, a burst of 2
// rounds to 0 and is raised to 1.
void ParticleEmitter::Burst(int count) {
    const int wanted = count < 0 ? _config.burstCount : count;
    if (wanted <= 0) return;
    // A burst never vanishes entirely at low quality: one chip still says "hit".
    const int n = std::max(1, static_cast<int>(std::lround(static_cast<float>(wanted) * _density)));
    for (int i = 0; i < n; ++i) Spawn();
}

void ParticleEmitter::Update(float dt) {
    if (dt <= 0) return;
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= _config.gravity * dt;
        // Clamped at zero so a long step with strong drag stops the particle instead of reversing
        // it.
        p.velocity *= std::max(0.0f, 1.0f - _config.drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Expired particles go first, which frees room under the cap for the spawns below.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting && _config.rate > 0) {
        // Fractions carry over between steps: at 20 per second and full density, two steps of 0.03
        // s add 0.6 each, giving one particle and leaving 0.2.
        _rateCarry += _config.rate * _density * dt;
        while (_rateCarry >= 1.0f) {
            Spawn();
            _rateCarry -= 1.0f;
        }
    }
}

void ParticleEmitter::AppendTo(std::vector<ParticleSprite>& out) const {
    for (const Particle& p : _particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        ParticleSprite s;
        s.position = p.position;
        s.size = glm::mix(_config.sizeStart, _config.sizeEnd, t) * p.size;
        s.color = glm::mix(_config.colorStart, _config.colorEnd, t);
        s.rotation = p.rotation;
        s.shape = _config.shape;
        s.additive = _config.additive;
        out.push_back(s);
    }
}

}  // namespace strata
