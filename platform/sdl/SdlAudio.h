#pragma once
// Sound output through SDL's audio device: the game's procedural sounds, one music loop, a global
// volume and a pause flag (for the time an ad is shown). Without a device every call is harmless.
#include "platform/portable/AudioMixer.h"

#include <cstdint>
#include <string_view>

namespace strata {

class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False (with a log line) when no audio device can be opened. The sounds are made on the
    // first open that finds a device.
    bool Open();
    void Close();
    bool IsOpen() const { return _device != 0; }

    // By name: "axe", "break", "coin", "gem", "upgrade", "panel", "button", "layer".
    void Play(std::string_view sound, float volume = 1.0f, float pitch = 1.0f);
    void PlayMusic(std::string_view sound = "music", float volume = 0.6f);
    void StopMusic();
    void SetVolume(float volume);
    void SetPaused(bool paused);
    // The effects under the volume (the sound switch); the music plays on.
    void SetEffectsVolume(float volume);
    bool Paused() const;

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    // The browser makes its sounds, an effect or a bar of the music per call, between frames.
    static void MakeSound(void* self);

    AudioMixer _mixer;
    std::uint32_t _device = 0;
};

}  // namespace strata
