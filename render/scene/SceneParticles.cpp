/*
 * Turns the state of the engine's particle systems into emitter bursts and sprites, with one
 * emitter per system kept from frame to frame. BeginFrame clears the seen marks and the counts,
 * Track compares a system's play version and emitted total with those stored at its last visit,
 * and EndFrame moves the particles and appends their sprites. The order matters: without
 * BeginFrame a system that went away would keep its mark and its emitter would never be retired.
 */
#include "render/scene/SceneParticles.h"

#include "engine/graphics/Graphics.h"
#include "engine/log/Debug.h"
#include "render/EmitterPresets.h"
#include "render/scene/SceneConvert.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace strata {
namespace {

enum class Preset { Dust, Chips, Stars, Coins, Gems, Tap, Sparkle, Celebration, Unknown };

// Compares whole names, case included, so just the listed spellings match: "Dust" is found, "DUST"
// gives Unknown.
Preset Find(std::string_view name) {
    auto is = [&](std::initializer_list<std::string_view> names) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    if (is({"dust", "Dust"})) return Preset::Dust;
    if (is({"chips", "Chips", "stone", "stoneChips", "StoneChips"})) return Preset::Chips;
    if (is({"stars", "Stars", "star"})) return Preset::Stars;
    if (is({"coins", "Coins", "coin"})) return Preset::Coins;
    if (is({"gems", "Gems", "gem"})) return Preset::Gems;
    if (is({"tap", "Tap"})) return Preset::Tap;
    if (is({"sparkle", "Sparkle", "glints", "Glints", "glint"})) return Preset::Sparkle;
    if (is({"celebration", "Celebration"})) return Preset::Celebration;
    return Preset::Unknown;
}

bool IsWhite(const Color& c) { return c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f; }

// Multiplies channel by channel at both ends of the particle's life, so the fade between them
// keeps its shape: an end alpha of 0 stays 0 under any tint.
void Tint(EmitterConfig& config, const Color& color) {
    const glm::vec3 rgb = SceneConvert::Rgb(color);
    config.colorStart = glm::vec4(glm::vec3(config.colorStart) * rgb, config.colorStart.a * color.a);
    config.colorEnd = glm::vec4(glm::vec3(config.colorEnd) * rgb, config.colorEnd.a * color.a);
}

}  // namespace

bool SceneParticles::IsKnownPreset(std::string_view preset) { return Find(preset) != Preset::Unknown; }

// Chips and dust hand the colour to their preset builder and coins ignore it; these return at
// once. The presets that break out of the switch go on to the shared tint below.
EmitterConfig SceneParticles::ConfigFor(std::string_view preset, const Color& color) {
    const bool tinted = !IsWhite(color);
    EmitterConfig c;
    switch (Find(preset)) {
        case Preset::Chips:
            // Chips take the stone's colour; untinted ones are the first world's sandstone.
            return EmitterPresets::StoneChips(tinted ? SceneConvert::Rgb(color) : glm::vec3(0.86f, 0.7f, 0.48f));
        case Preset::Coins: return EmitterPresets::Coins();
        case Preset::Dust:
        case Preset::Unknown: return tinted ? EmitterPresets::Dust(SceneConvert::Rgb(color)) : EmitterPresets::Dust();
        case Preset::Stars: c = EmitterPresets::Stars(); break;
        case Preset::Gems: c = EmitterPresets::Gems(); break;
        case Preset::Tap: c = EmitterPresets::Tap(); break;
        case Preset::Sparkle: c = EmitterPresets::Glints(); break;
        case Preset::Celebration: c = EmitterPresets::Celebration(); break;
    }
    // The rest are light of one colour, multiplied by the system's.
    if (tinted) Tint(c, color);
    return c;
}

int SceneParticles::StartedThisFrame(std::string_view preset) const {
    return _started[static_cast<std::size_t>(Find(preset))];
}

void SceneParticles::BeginFrame(float density) {
    _started.fill(0);
    _density = std::clamp(density, 0.0f, 1.0f);
    for (auto& [id, entry] : _entries) entry.seen = false;
}

void SceneParticles::Track(const ParticleSystem& system, glm::vec3 position) {
    const std::uint64_t id = system.instanceId();
    auto it = _entries.find(id);
    bool started = false;
    if (it == _entries.end()) {
        if (!IsKnownPreset(system.preset) && _warned.insert(system.preset).second)
            Debug::LogWarning("Particles: unknown preset '" + system.preset + "' on " + system.name() +
                              "; drawn as dust");
        // The config is chosen once, here: a later change of the system's preset or colour does
        // not reach an emitter that already exists. The seed comes from the id, so a given id gets
        // the same one each time.
        it = _entries
                 .emplace(id,
                          Entry(ConfigFor(system.preset, system.color), static_cast<std::uint32_t>(id * 2654435761u)))
                 .first;
        // Seen for the first time while playing: it has just been played (an object shown).
        started = system.isPlaying();
    } else if (system.playVersion() != it->second.playVersion) {
        started = true;
    }
    Entry& e = it->second;
    e.seen = true;
    e.emitter.SetDensity(_density);
    e.emitter.position = position;
    e.playVersion = system.playVersion();
    e.playing = system.isPlaying();
    e.looping = system.loop;
    // A system without a burst count of its own falls back to the preset's.
    e.burstCount = system.burstCount > 0 ? system.burstCount : e.emitter.Config().burstCount;
    e.period = system.duration > 0.05f ? system.duration : 1.0f;

    const bool continuous = e.emitter.Config().rate > 0.0f;
    // A preset with a rate emits steadily while playing and gets no burst on start; one without a
    // rate lives by bursts alone.
    e.emitter.emitting = continuous && e.playing;
    const bool burst = started || system.emitted() > e.emitted;
    // Counts once per Track call, even when the system was both started and burst since the last
    // frame.
    if (burst) ++_started[static_cast<std::size_t>(Find(system.preset))];
    if (started) {
        e.cycle = 0.0f;
        if (!continuous) e.emitter.Burst(e.burstCount);
    }
    if (system.emitted() > e.emitted) {
        // The cap is taken before narrowing to int. If the total went from 50 to 200, the gap is
        // 150 and 64 are spawned; the other 86 are dropped, since the stored total moves on to 200
        // below.
        const long long extra = std::min<long long>(system.emitted() - e.emitted, kMaxBurst);
        e.emitter.Burst(static_cast<int>(extra));
    }
    e.emitted = system.emitted();
}

void SceneParticles::EndFrame(float deltaTime, std::vector<ParticleSprite>& out) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        Entry& e = it->second;
        if (!e.seen) {
            // The system went away; its particles still finish.
            e.emitter.emitting = false;
            e.playing = false;
            if (e.emitter.Alive() == 0) {
                it = _entries.erase(it);
                continue;
            }
        }
        e.emitter.SetDensity(_density);
        // A looping burst effect (dust under walking feet, the tap ring) bursts once per loop.
        if (e.playing && e.looping && !e.emitter.emitting && deltaTime > 0.0f) {
            e.cycle += deltaTime;
            if (e.cycle >= e.period) {
                // At most one burst per call, however long the step: with a period of 0.5, a cycle
                // that reaches 1.7 bursts once and carries 0.2 over, which keeps the rhythm.
                e.cycle = std::fmod(e.cycle, e.period);
                e.emitter.Burst(e.burstCount);
            }
        }
        e.emitter.Update(deltaTime);
        e.emitter.AppendTo(out);
        ++it;
    }
}

std::size_t SceneParticles::Alive() const {
    std::size_t n = 0;
    for (const auto& [id, e] : _entries) n += e.emitter.Alive();
    return n;
}

}  // namespace strata
