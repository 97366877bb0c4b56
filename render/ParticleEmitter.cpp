#include "render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace strata {

ParticleEmitter::ParticleEmitter(EmitterConfig config, std::uint32_t seed) : _config(config), _rng(seed) {}

void ParticleEmitter::Spawn()
{
    if (static_cast<int>(_particles.size()) >= _config.maxParticles)
        return;
    // A direction inside the cone: uniform on the cap of the unit sphere around the axis.
    const glm::vec3 axis = glm::length(_config.direction) > 0 ? glm::normalize(_config.direction) : glm::vec3(0, 1, 0);
    const float spread = glm::radians(std::clamp(_config.spreadDegrees, 0.0f, 180.0f));
    const float cosTheta = 1.0f - _rng.Float() * (1.0f - std::cos(spread));
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = _rng.Range(0.0f, 6.2831853f);
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis, helper)), v = glm::cross(axis, u);
    const glm::vec3 dir = axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;

    Particle p;
    p.position = position + glm::vec3(_rng.Range(-1, 1), _rng.Range(-1, 1), _rng.Range(-1, 1)) * _config.spawnExtent;
    p.velocity = dir * _rng.Range(_config.speedMin, _config.speedMax);
    p.age = 0;
    p.lifetime = std::max(0.01f, _rng.Range(_config.lifetimeMin, _config.lifetimeMax));
    p.size = 1.0f + _rng.Range(-_config.sizeJitter, _config.sizeJitter);
    p.rotation = _rng.Range(0.0f, 6.2831853f);
    p.spin = _rng.Range(-_config.spinMax, _config.spinMax);
    _particles.push_back(p);
}

void ParticleEmitter::Burst(int count)
{
    const int wanted = count < 0 ? _config.burstCount : count;
    if (wanted <= 0)
        return;
    // A burst never vanishes entirely at low quality: one chip still says "hit".
    const int n = std::max(1, static_cast<int>(std::lround(static_cast<float>(wanted) * _density)));
    for (int i = 0; i < n; ++i)
        Spawn();
}

void ParticleEmitter::Update(float dt)
{
    if (dt <= 0)
        return;
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= _config.gravity * dt;
        p.velocity *= std::max(0.0f, 1.0f - _config.drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting && _config.rate > 0) {
        _rateCarry += _config.rate * _density * dt;
        while (_rateCarry >= 1.0f) {
            Spawn();
            _rateCarry -= 1.0f;
        }
    }
}

void ParticleEmitter::AppendTo(std::vector<ParticleSprite>& out) const
{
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

EmitterConfig EmitterPresets::StoneChips(glm::vec3 stoneColor)
{
    EmitterConfig c;
    c.shape = SpriteShape::Chip;
    c.burstCount = 8;
    c.lifetimeMin = 0.5f;
    c.lifetimeMax = 0.9f;
    c.speedMin = 2.0f;
    c.speedMax = 4.0f;
    c.spreadDegrees = 55.0f;
    c.gravity = 12.0f;
    c.sizeStart = 0.2f;
    c.sizeEnd = 0.14f;
    c.colorStart = glm::vec4(stoneColor, 1.0f);
    c.colorEnd = glm::vec4(stoneColor * 0.85f, 0.0f);
    c.spinMax = 8.0f;
    return c;
}

EmitterConfig EmitterPresets::Dust(glm::vec3 color)
{
    EmitterConfig c;
    c.shape = SpriteShape::Soft;
    c.burstCount = 6;
    c.lifetimeMin = 0.8f;
    c.lifetimeMax = 1.6f;
    c.speedMin = 0.3f;
    c.speedMax = 0.9f;
    c.spreadDegrees = 80.0f;
    c.spawnExtent = glm::vec3(0.15f);
    c.drag = 1.5f;
    c.gravity = -0.3f;
    c.sizeStart = 0.35f;
    c.sizeEnd = 0.9f;
    c.colorStart = glm::vec4(color, 0.45f);
    c.colorEnd = glm::vec4(color, 0.0f);
    return c;
}

EmitterConfig EmitterPresets::Stars()
{
    EmitterConfig c;
    c.shape = SpriteShape::Star;
    c.additive = true;
    c.burstCount = 12;
    c.lifetimeMin = 0.6f;
    c.lifetimeMax = 1.1f;
    c.speedMin = 1.5f;
    c.speedMax = 3.0f;
    c.spreadDegrees = 180.0f;
    c.drag = 2.5f;
    c.sizeStart = 0.3f;
    c.sizeEnd = 0.05f;
    c.colorStart = {1.0f, 0.9f, 0.45f, 1.0f};
    c.colorEnd = {1.0f, 0.6f, 0.2f, 0.0f};
    c.spinMax = 4.0f;
    return c;
}

EmitterConfig EmitterPresets::Coins()
{
    EmitterConfig c;
    c.shape = SpriteShape::Coin;
    c.burstCount = 6;
    c.lifetimeMin = 0.7f;
    c.lifetimeMax = 1.0f;
    c.speedMin = 2.5f;
    c.speedMax = 4.0f;
    c.spreadDegrees = 30.0f;
    c.gravity = 9.0f;
    c.sizeStart = 0.35f;
    c.sizeEnd = 0.3f;
    c.sizeJitter = 0.1f;
    c.colorStart = {1, 1, 1, 1};
    c.colorEnd = {1, 1, 1, 0.6f};
    return c;
}

EmitterConfig EmitterPresets::Tap()
{
    EmitterConfig c;
    c.shape = SpriteShape::Ring;
    c.additive = true;
    c.burstCount = 1;
    c.lifetimeMin = c.lifetimeMax = 0.35f;
    c.speedMin = c.speedMax = 0.0f;
    c.sizeStart = 0.1f;
    c.sizeEnd = 0.8f;
    c.sizeJitter = 0.0f;
    c.colorStart = {1, 1, 1, 0.9f};
    c.colorEnd = {1, 1, 1, 0};
    return c;
}

EmitterConfig EmitterPresets::Glints()
{
    EmitterConfig c;
    c.shape = SpriteShape::Sparkle;
    c.additive = true;
    c.burstCount = 1;
    c.rate = 1.5f;
    c.lifetimeMin = 0.4f;
    c.lifetimeMax = 0.7f;
    c.speedMin = c.speedMax = 0.0f;
    c.spawnExtent = glm::vec3(0.35f);
    c.sizeStart = 0.45f;
    c.sizeEnd = 0.0f;
    c.colorStart = {0.8f, 1.0f, 1.0f, 1.0f};
    c.colorEnd = {0.6f, 0.9f, 1.0f, 0.0f};
    return c;
}

} // namespace strata
