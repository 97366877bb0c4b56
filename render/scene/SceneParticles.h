#pragma once
// One renderer emitter per engine particle system. The game only plays, stops and bursts its
// systems; this turns what changed since the last frame into bursts and continuous emission,
// keeps each emitter on its object, and lets the particles of a system that went away finish
// their flight instead of vanishing.
#include "engine/core/Math.h"
#include "render/ParticleEmitter.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace strata {

class ParticleSystem;

class SceneParticles {
public:
    // Every frame: BeginFrame, Track for each live system, then EndFrame. `density` is the
    // quality level's share of particles.
    void BeginFrame(float density = 1.0f);
    // `position` in the renderer's space.
    void Track(const ParticleSystem& system, glm::vec3 position);
    // Steps every emitter by `deltaTime` and appends the sprites.
    void EndFrame(float deltaTime, std::vector<ParticleSprite>& out);
    void Clear() { _entries.clear(); }

    std::size_t EmitterCount() const { return _entries.size(); }
    std::size_t Alive() const;
    // How many systems of that preset started or burst in the frame being filled (sounds follow them).
    int StartedThisFrame(std::string_view preset) const;

    // The effect for an engine preset name: dust, chips, stars, coins, gems, tap, sparkle (and
    // glints). A colour other than white tints it; an unknown name is dust.
    static EmitterConfig ConfigFor(std::string_view preset, const Color& color);
    static bool IsKnownPreset(std::string_view preset);

    // The most particles one frame's catch-up may spawn for one system.
    static constexpr int kMaxBurst = 64;

private:
    struct Entry {
        explicit Entry(const EmitterConfig& config, std::uint32_t seed) : emitter(config, seed) {}
        ParticleEmitter emitter;
        long long playVersion = 0;
        long long emitted = 0;
        bool seen = false;
        bool playing = false;
        bool looping = false;
        int burstCount = 0;
        float period = 1.0f;
        float cycle = 0.0f;  // seconds into the current loop
    };
    std::unordered_map<std::uint64_t, Entry> _entries;  // by the system's instance id
    std::unordered_set<std::string> _warned;            // unknown presets, named once
    std::array<int, 8> _started{};
    float _density = 1.0f;  // by preset kind, this frame
};

}  // namespace strata
