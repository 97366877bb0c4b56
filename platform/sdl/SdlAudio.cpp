#include "platform/sdl/SdlAudio.h"

#include "engine/log/Debug.h"
#include "platform/portable/SoundSynth.h"

#include <SDL.h>

namespace strata {
namespace {

constexpr int Rate = 44100;

// Holds the device lock for one mixer change, so the callback never sees half of it.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : _device(device) {
        if (_device) SDL_LockAudioDevice(_device);
    }
    ~DeviceLock() {
        if (_device) SDL_UnlockAudioDevice(_device);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID _device;
};

}  // namespace

SdlAudio::SdlAudio() : _mixer(Rate) {}

// The device must be closed before _mixer is destroyed, since the callback uses it.
SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open() {
    if (_device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("Audio: not available (") + SDL_GetError() + "), playing silently");
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = Rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!_device) {
        Debug::LogWarning(std::string("Audio: no output device (") + SDL_GetError() + "), playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Made only for a device that plays them: the music loop alone is some megabytes of samples,
    // which a muted game or one without sound hardware would hold for nothing. The device starts
    // paused, so its callback cannot see them half made.
    if (_mixer.Find("music") < 0)
        for (auto& [name, samples] : SoundSynth(Rate).All()) _mixer.AddSound(name, std::move(samples));
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SdlAudio::Close() {
    if (!_device) return;
    SDL_CloseAudioDevice(_device);
    _device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->_mixer.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void SdlAudio::Play(std::string_view sound, float volume, float pitch) {
    DeviceLock lock(_device);
    _mixer.Play(_mixer.Find(sound), volume, pitch);
}

void SdlAudio::PlayMusic(std::string_view sound, float volume) {
    DeviceLock lock(_device);
    _mixer.PlayLoop(_mixer.Find(sound), volume);
}

void SdlAudio::StopMusic() {
    DeviceLock lock(_device);
    _mixer.StopLoop();
}

void SdlAudio::SetVolume(float volume) {
    DeviceLock lock(_device);
    _mixer.SetVolume(volume);
}

void SdlAudio::SetPaused(bool paused) {
    DeviceLock lock(_device);
    _mixer.SetPaused(paused);
}

void SdlAudio::SetEffectsVolume(float volume) {
    DeviceLock lock(_device);
    _mixer.SetEffectsVolume(volume);
}

bool SdlAudio::Paused() const { return _mixer.Paused(); }

}  // namespace strata
