#pragma once
// Mixes short mono effects and one music loop into interleaved stereo floats. Has no audio device of
// its own: SdlAudio calls Mix from the device's thread, under the device lock.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace strata {

class AudioMixer {
public:
    explicit AudioMixer(int sampleRate = 44100, int maxVoices = 16);

    int SampleRate() const { return _sampleRate; }
    // Returns the sound's id; a name added again replaces its samples.
    int AddSound(std::string name, std::vector<float> samples);
    // -1 for an unknown name.
    int Find(std::string_view name) const;

    // Pitch 1 plays at the recorded speed. Unknown ids and plays while paused are ignored.
    void Play(int sound, float volume = 1.0f, float pitch = 1.0f, float pan = 0.0f);
    void PlayLoop(int sound, float volume = 1.0f);
    void StopLoop();

    // The global volume (0..1); changes glide over a few milliseconds so they never click.
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    // The effects' share under the global volume (0..1), for the sound switch; the music loop
    // keeps playing. Glides like the volume.
    void SetEffectsVolume(float volume);
    float EffectsVolume() const { return _effectsVolume; }
    // While paused the output is silent, effects in flight are dropped and the loop holds its place.
    void SetPaused(bool paused);
    bool Paused() const { return _paused; }

    void Mix(float* stereo, int frames);
    int ActiveVoices() const;

private:
    struct Voice {
        int sound = -1;
        double position = 0.0;
        float pitch = 1.0f;
        float left = 1.0f, right = 1.0f;
        bool active = false;
    };
    struct Sound {
        std::string name;
        std::vector<float> samples;
    };

    int _sampleRate;
    std::vector<Sound> _sounds;
    std::vector<Voice> _voices;
    std::size_t _nextVoice = 0;
    Voice _loop;
    float _loopVolume = 1.0f;
    float _volume = 1.0f;
    float _gain = 1.0f;  // follows _volume smoothly
    float _effectsVolume = 1.0f;
    float _effectsGain = 1.0f;  // follows _effectsVolume smoothly
    bool _paused = false;
};

}  // namespace strata
