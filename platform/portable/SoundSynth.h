#pragma once
// The game's sounds, made in code at start: short and soft, mono floats in -1..1.
#include <string>
#include <utility>
#include <vector>

namespace strata {

class SoundSynth {
public:
    explicit SoundSynth(int sampleRate = 44100) : _rate(sampleRate) {}

    std::vector<float> AxeHit() const;
    std::vector<float> StoneBreak() const;
    std::vector<float> Coin() const;
    std::vector<float> Gem() const;
    std::vector<float> Upgrade() const;
    std::vector<float> Panel() const;
    std::vector<float> Button() const;
    // A layer broken through: a bright rising arpeggio that rings out, longer than a coin.
    std::vector<float> LayerComplete() const;
    // A quiet, seamless loop of a few bars.
    std::vector<float> MusicLoop() const;
    // The same loop a bar at a time, for a page that must not stop drawing: MusicBar adds bar
    // `bar` (from 0 to MusicBars - 1, in order) to `s`, sized by MusicLength; FinishMusic levels it.
    static constexpr int MusicBars = 8;
    std::vector<float> MusicStart() const;
    void MusicBar(std::vector<float>& s, int bar) const;
    static void FinishMusic(std::vector<float>& s);

    // Every sound by the name the game plays it with: "axe", "break", "coin", "gem", "upgrade",
    // "panel", "button", "layer", "music".
    std::vector<std::pair<std::string, std::vector<float>>> All() const;

private:
    std::size_t Samples(float seconds) const { return static_cast<std::size_t>(seconds * static_cast<float>(_rate)); }
    float Seconds(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(_rate); }
    // A soft tone: sine plus a little of its octave, exponential decay, short attack.
    void Tone(std::vector<float>& out, float start, float frequency, float length, float volume, float decay,
              bool wrap = false) const;
    static void Normalise(std::vector<float>& s, float peak);

    int _rate;
};

}  // namespace strata
