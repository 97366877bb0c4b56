/*
 * Plays mono sounds, known by index, through a fixed set of voice slots and one separate loop.
 * Play and PlayLoop only fill in a voice; Mix later reads the samples, advances each position and
 * frees a voice when its sound runs out. The volume setters store targets that Mix approaches
 * frame by frame. No lock is taken here, so calls that change this state must not overlap Mix.
 */
#include "platform/portable/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace strata {

// At least one voice is kept even when maxVoices is zero or negative, since Play takes an index
// modulo the voice count.
AudioMixer::AudioMixer(int sampleRate, int maxVoices)
    : _sampleRate(sampleRate), _voices(static_cast<std::size_t>(std::max(1, maxVoices))) {}

int AudioMixer::AddSound(std::string name, std::vector<float> samples) {
    const int existing = Find(name);
    if (existing >= 0) {
        _sounds[static_cast<std::size_t>(existing)].samples = std::move(samples);
        return existing;
    }
    _sounds.push_back({std::move(name), std::move(samples)});
    return static_cast<int>(_sounds.size() - 1);
}

int AudioMixer::Find(std::string_view name) const {
    for (std::size_t i = 0; i < _sounds.size(); ++i)
        if (_sounds[i].name == name) return static_cast<int>(i);
    return -1;
}

void AudioMixer::Play(int sound, float volume, float pitch, float pan) {
    if (_paused || sound < 0 || sound >= static_cast<int>(_sounds.size()) || volume <= 0.0f || pitch <= 0.0f) return;
    // A free voice if there is one, else the oldest started gives way.
    auto free = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.active; });
    Voice& v = free != _voices.end() ? *free : _voices[_nextVoice++ % _voices.size()];
    // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1.0 times the volume, and
    // pan 0 leaves both at full.
    pan = std::clamp(pan, -1.0f, 1.0f);
    v = {sound, 0.0, pitch, volume * std::min(1.0f, 1.0f - pan), volume * std::min(1.0f, 1.0f + pan), true};
}

void AudioMixer::PlayLoop(int sound, float volume) {
    // An empty sound is refused because Mix takes the loop position modulo the sample count.
    if (sound < 0 || sound >= static_cast<int>(_sounds.size()) ||
        _sounds[static_cast<std::size_t>(sound)].samples.empty())
        return;
    // Asking for the loop already playing changes its volume without starting it over.
    if (_loop.active && _loop.sound == sound) {
        _loopVolume = volume;
        return;
    }
    _loop = {sound, 0.0, 1.0f, 1.0f, 1.0f, true};
    _loopVolume = volume;
}

void AudioMixer::StopLoop() { _loop.active = false; }

void AudioMixer::SetVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioMixer::SetEffectsVolume(float volume) { _effectsVolume = std::clamp(volume, 0.0f, 1.0f); }

void AudioMixer::SetPaused(bool paused) {
    if (paused && !_paused)
        for (Voice& v : _voices) v.active = false;
    _paused = paused;
}

int AudioMixer::ActiveVoices() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::Mix(float* stereo, int frames) {
    std::fill(stereo, stereo + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    if (_paused) return;
    // The time constant is 10 ms: at 44100 Hz each frame closes about 0.23% of the gap, which
    // makes about 63% after 441 frames.
    const float glide = 1.0f - std::exp(-1.0f / (0.01f * static_cast<float>(_sampleRate)));
    for (int f = 0; f < frames; ++f) {
        float l = 0.0f, r = 0.0f;
        for (Voice& v : _voices) {
            if (!v.active) continue;
            const std::vector<float>& s = _sounds[static_cast<std::size_t>(v.sound)].samples;
            const auto i = static_cast<std::size_t>(v.position);
            // Interpolation needs the next sample too, so a voice ends on reaching the last one.
            // Position 2.25 gives three quarters of s[2] and a quarter of s[3].
            if (i + 1 >= s.size()) {
                v.active = false;
                continue;
            }
            const float t = static_cast<float>(v.position - static_cast<double>(i));
            const float x = s[i] + (s[i + 1] - s[i]) * t;
            l += x * v.left;
            r += x * v.right;
            v.position += v.pitch;
        }
        // Applied before the loop is added, so the effects volume leaves the music alone.
        _effectsGain += (_effectsVolume - _effectsGain) * glide;
        l *= _effectsGain;
        r *= _effectsGain;
        if (_loop.active) {
            const std::vector<float>& s = _sounds[static_cast<std::size_t>(_loop.sound)].samples;
            const auto i = static_cast<std::size_t>(_loop.position) % s.size();
            const float x = s[i] * _loopVolume;
            l += x;
            r += x;
            _loop.position = static_cast<double>((i + 1) % s.size());
        }
        _gain += (_volume - _gain) * glide;
        // Soft limit: many coins at once get louder, never harsh.
        stereo[2 * static_cast<std::ptrdiff_t>(f)] = std::tanh(l * _gain);
        stereo[2 * static_cast<std::ptrdiff_t>(f) + 1] = std::tanh(r * _gain);
    }
}

}  // namespace strata
