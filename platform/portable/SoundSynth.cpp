/*
 * Computes the game's sounds as vectors of float samples, with no recorded data. Each effect
 * starts from a silent buffer, gets its parts from Tone or from a loop over time, and ends in
 * Normalise, which fades the edges and sets the peak. The music needs MusicStart, then MusicBar
 * for each bar, then FinishMusic; MusicLoop runs them in that order. Noise seeds are fixed, so the
 * noise is the same on each call.
 */
#include "platform/portable/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace strata {
namespace {

constexpr float TwoPi = 6.2831853f;

class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed) {}
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly: 0 to 16777215 maps to -1
        // up to just below 1.
        return static_cast<float>(_state >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t _state;
};

// One-pole low-pass; `cut` in 0..1 is how much of the new sample gets through.
struct LowPass {
    float value = 0.0f;
    float Step(float x, float cut) {
        value += (x - value) * cut;
        return value;
    }
};

// Twelve steps double the frequency: Note(12) is 880 Hz and Note(3) about 523 Hz.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

}  // namespace

// Adds to what is already in the buffer, so notes are mixed by calling this in turn. A 4 ms rise
// and a 20 ms fall keep the ends of a note from clicking.
void SoundSynth::Tone(std::vector<float>& out, float start, float frequency, float length, float volume, float decay,
                      bool wrap) const {
    const std::size_t first = Samples(start), count = Samples(length);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = Seconds(i);
        const float attack = std::min(1.0f, t / 0.004f);
        const float release = std::min(1.0f, (length - t) / 0.02f);
        const float env = attack * release * std::exp(-t * decay);
        const float x = std::sin(TwoPi * frequency * t) + 0.25f * std::sin(TwoPi * 2.0f * frequency * t);
        std::size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap) break;
            // Puts the tail at the start of the buffer: with 1000 samples, position 1050 lands on
            // 50. The music relies on this to loop without a seam.
            at %= out.size();
        }
        out[at] += x * env * volume;
    }
}

void SoundSynth::Normalise(std::vector<float>& s, float peak) {
    // Every one-shot starts and ends at silence, so it never clicks.
    const std::size_t in = std::min<std::size_t>(44, s.size()), out = std::min<std::size_t>(220, s.size());
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    // Measured after the fades, since they may have lowered the loudest sample. A silent buffer is
    // left as it is, which avoids a division by zero.
    float most = 0.0f;
    for (float x : s) most = std::max(most, std::abs(x));
    if (most > 0.0f)
        for (float& x : s) x *= peak / most;
}

// The pitch of the thump is the slope of the phase inside its sine: 140t - 120t*t gives 140 -
// 240t, falling from 140 Hz to 92 Hz at 0.2 seconds.
std::vector<float> SoundSynth::AxeHit() const {
    std::vector<float> s(Samples(0.2f));
    Noise noise(7);
    LowPass lp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Seconds(i);
        // A dull knock: falling low thump, a crack of filtered noise and a short ring of the blade.
        const float thump = std::sin(TwoPi * (140.0f * t - 120.0f * t * t)) * std::exp(-t * 28.0f);
        const float crack = lp.Step(noise.Next(), 0.35f) * std::exp(-t * 60.0f);
        const float ring = std::sin(TwoPi * 1850.0f * t) * std::exp(-t * 45.0f) * 0.25f;
        s[i] = thump * 0.9f + crack * 0.8f + ring;
    }
    Normalise(s, 0.7f);
    return s;
}

std::vector<float> SoundSynth::StoneBreak() const {
    std::vector<float> s(Samples(0.5f));
    Noise noise(11), grains(23);
    LowPass lp, rumble;
    float grain = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Seconds(i);
        // Crunch: noise in small bursts that thin out, darker as the pieces settle.
        if (grains.Next() > 0.9985f - t * 0.002f) grain = 1.0f;
        // A burst halves in about 277 samples, some 6 ms at 44100 Hz.
        grain *= 0.9975f;
        const float cut = 0.5f * std::exp(-t * 4.0f) + 0.05f;
        const float crunch = lp.Step(noise.Next(), cut) * (0.35f + grain) * std::exp(-t * 7.0f);
        const float low = rumble.Step(noise.Next(), 0.02f) * 6.0f * std::exp(-t * 9.0f);
        s[i] = crunch + low;
    }
    Normalise(s, 0.7f);
    return s;
}

std::vector<float> SoundSynth::Coin() const {
    std::vector<float> s(Samples(0.35f));
    Tone(s, 0.0f, Note(14), 0.09f, 0.6f, 18.0f);   // B5
    Tone(s, 0.06f, Note(19), 0.29f, 0.7f, 11.0f);  // E6
    Normalise(s, 0.5f);
    return s;
}

std::vector<float> SoundSynth::Gem() const {
    std::vector<float> s(Samples(0.7f));
    const float base = Note(15);  // C6
    // A small bell: inharmonic partials, then a sparkle of two higher notes.
    for (auto [ratio, volume] : {std::pair{1.0f, 0.7f}, {2.76f, 0.3f}, {5.4f, 0.12f}})
        Tone(s, 0.0f, base * ratio, 0.65f, volume, 6.0f);
    Tone(s, 0.08f, Note(22), 0.3f, 0.25f, 12.0f);
    Tone(s, 0.14f, Note(27), 0.3f, 0.2f, 12.0f);
    Normalise(s, 0.5f);
    return s;
}

std::vector<float> SoundSynth::Upgrade() const {
    std::vector<float> s(Samples(0.6f));
    // Each note starts 0.07 seconds later and is shorter by as much, so all four end together at
    // 0.6: the last starts at 0.21 and lasts 0.39.
    const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        Tone(s, 0.07f * static_cast<float>(i), Note(notes[i]), 0.6f - 0.07f * static_cast<float>(i), 0.6f, 7.0f);
    Normalise(s, 0.5f);
    return s;
}

std::vector<float> SoundSynth::Panel() const {
    std::vector<float> s(Samples(0.32f));
    Noise noise(41);
    LowPass lp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Seconds(i);
        // Rises from 0 to 1 at 0.16 seconds and falls back to 0; it opens the noise filter as well
        // as the volume.
        const float swell = std::sin(3.14159265f * std::min(1.0f, t / 0.32f));
        const float whoosh = lp.Step(noise.Next(), 0.04f + 0.1f * swell) * 3.0f;
        const float body = std::sin(TwoPi * (300.0f * t + 400.0f * t * t)) * 0.3f;
        s[i] = (whoosh + body) * swell * swell;
    }
    Normalise(s, 0.35f);
    return s;
}

std::vector<float> SoundSynth::Button() const {
    std::vector<float> s(Samples(0.09f));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Seconds(i);
        // The phase gives a pitch of 520 + 4800t, rising from 520 Hz to about 950 Hz by the end.
        s[i] = std::sin(TwoPi * (520.0f * t + 2400.0f * t * t)) * std::exp(-t * 55.0f) * std::min(1.0f, t / 0.002f);
    }
    Normalise(s, 0.45f);
    return s;
}

std::vector<float> SoundSynth::LayerComplete() const {
    // C - E - G - C a step apart, then the chord rings together.
    std::vector<float> s(Samples(1.3f));
    const int notes[4] = {3, 7, 10, 15};
    for (int k = 0; k < 4; ++k)
        Tone(s, 0.09f * static_cast<float>(k), Note(notes[k]), 1.3f - 0.09f * static_cast<float>(k), 0.3f, 3.2f);
    Normalise(s, 0.6f);
    return s;
}

namespace {
// Eight bars at 84 beats per minute over C - Am - F - G, twice: a soft pad and a plucked arpeggio.
constexpr float MusicBeat = 60.0f / 84.0f;
}  // namespace

std::vector<float> SoundSynth::MusicLoop() const {
    std::vector<float> s = MusicStart();
    for (int bar = 0; bar < MusicBars; ++bar) MusicBar(s, bar);
    FinishMusic(s);
    return s;
}

std::vector<float> SoundSynth::MusicStart() const {
    // The buffer must hold whole bars, since MusicBar wraps its tails by this length; one bar is
    // about 2.86 seconds.
    return std::vector<float>(Samples(MusicBeat * 4.0f * static_cast<float>(MusicBars)));
}

// Only adds to the buffer, so bars may be made in any order, each once, before FinishMusic.
void SoundSynth::MusicBar(std::vector<float>& s, int bar) const {
    const float beat = MusicBeat;
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
    const int roots[4] = {-21, -24, -28, -26};
    {
        const int c = bar % 4;
        const float start = beat * 4.0f * static_cast<float>(bar);
        for (int n : chords[c]) {
            // The pad lasts 0.2 beats past its bar to overlap the next chord; the last bar's
            // overlap wraps to the first.
            Tone(s, start, Note(n), beat * 4.2f, 0.10f, 0.6f, true);
            Tone(s, start, Note(n) * 1.004f, beat * 4.2f, 0.06f, 0.6f, true);
        }
        Tone(s, start, Note(roots[c]), beat * 4.0f, 0.22f, 0.9f, true);
        const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int k = 0; k < 8; ++k) {
            // The sixth note jumps an octave above the rest: in the first bar it is Note(-2 + 24),
            // about 1568 Hz, instead of 784 Hz.
            const int octave = (k == 5) ? 24 : 12;
            Tone(s, start + beat * 0.5f * static_cast<float>(k), Note(chords[c][pattern[k]] + octave), beat * 1.2f,
                 0.09f, 5.0f, true);
        }
    }
}

// Only scales, because the fades of Normalise would leave a dip where the loop joins. The gain
// comes from the peak of the whole piece, so all bars must be in place first.
void SoundSynth::FinishMusic(std::vector<float>& s) {
    float most = 0.0f;
    for (float x : s) most = std::max(most, std::abs(x));
    if (most > 0.0f)
        for (float& x : s) x *= 0.22f / most;
}

// Computes all the sounds anew on each call, the long music loop included, so the result is worth
// keeping.
std::vector<std::pair<std::string, std::vector<float>>> SoundSynth::All() const {
    return {{"axe", AxeHit()},    {"break", StoneBreak()},    {"coin", Coin()},
            {"gem", Gem()},       {"upgrade", Upgrade()},     {"panel", Panel()},
            {"button", Button()}, {"layer", LayerComplete()}, {"music", MusicLoop()}};
}

}  // namespace strata
