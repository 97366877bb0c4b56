// The sound device of the browser build. It keeps the desktop's interface (SdlAudio), so the
// app's sound logic (apps/client/GameAudio) and the procedural sounds (SoundSynth, AudioMixer)
// are the very same code; only the output differs: the mixer fills a WebAudio script processor
// from the page's audio callback. Browsers start audio only after a user gesture, so the context
// is resumed on the first tap, click or key. The music loop takes the synth a few hundred
// milliseconds to make, so it is made a moment after start, while the game shows its own
// loading screen, rather than before the first frame, and a bar at a time between frames, so
// the page never stops drawing for it; the effects, one between two frames, before it.
#include "platform/sdl/SdlAudio.h"

#include "engine/log/Debug.h"
#include "platform/portable/SoundSynth.h"

#include <emscripten.h>

#include <iterator>
#include <vector>

namespace strata {

namespace {

constexpr int Rate = 44100;
constexpr int BufferFrames = 2048;  // about 46 ms: the processor's smallest safe block on phones
constexpr int MusicDelayMs = 1500;

// The open device and its mixing entry, for the page's audio callback.
SdlAudio* g_open = nullptr;
void (*g_mix)(void*, std::uint8_t*, int) = nullptr;

// The music the game asked for before its loop was made.
struct PendingMusic {
    bool wanted = false;
    float volume = 0.6f;
};
PendingMusic g_music;
SdlAudio* g_alive = nullptr;  // the device whose music is still to be made
std::vector<float> g_loop;    // the loop so far
int g_bars = 0;               // its bars made
std::size_t g_effects = 0;    // effects made

// The effects by the names the game plays them with, made in this order.
std::vector<float> MakeEffect(const SoundSynth& synth, std::size_t i) {
    switch (i) {
        case 0: return synth.AxeHit();
        case 1: return synth.StoneBreak();
        case 2: return synth.Coin();
        case 3: return synth.Gem();
        case 4: return synth.Upgrade();
        case 5: return synth.Panel();
        case 6: return synth.Button();
        default: return synth.LayerComplete();
    }
}
constexpr const char* kEffects[] = {"axe", "break", "coin", "gem", "upgrade", "panel", "button", "layer"};

}  // namespace

// clang-format off
EM_JS(int, strata_audio_open, (int rate, int frames), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var audio = Module.strataAudio;
    if (!audio) {
        var context;
        try {
            context = new Context({sampleRate: rate});
        } catch (e) {
            context = new Context();
        }
        var node = context.createScriptProcessor(frames, 0, 2);
        var buffer = _malloc(frames * 2 * 4);
        node.onaudioprocess = function(event) {
            var out = event.outputBuffer;
            var count = out.length;
            _strata_audio_mix(buffer, count);
            var mixed = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + count * 2);
            var left = out.getChannelData(0), right = out.getChannelData(1);
            for (var i = 0; i < count; i++) {
                left[i] = mixed[2 * i];
                right[i] = mixed[2 * i + 1];
            }
        };
        node.connect(context.destination);
        var resume = function() {
            if (context.state !== "running") context.resume();
        };
        ["pointerdown", "touchend", "mousedown", "keydown"].forEach(function(name) {
            document.addEventListener(name, resume, {capture: true, passive: true});
        });
        audio = Module.strataAudio = {context: context, node: node, buffer: buffer};
    }
    if (audio.context.state !== "running") audio.context.resume().catch(function() {});
    return 1;
});

EM_JS(void, strata_audio_close, (), {
    var audio = Module.strataAudio;
    if (audio) audio.context.suspend().catch(function() {});
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void strata_audio_mix(float* stereo, int frames) {
    if (g_open && g_mix)
        g_mix(g_open, reinterpret_cast<std::uint8_t*>(stereo), frames * static_cast<int>(2 * sizeof(float)));
    else
        for (int i = 0; i < frames * 2; ++i) stereo[i] = 0.0f;
}

SdlAudio::SdlAudio() : _mixer(Rate) {
    g_alive = this;
    g_music = {};
    g_loop = SoundSynth(Rate).MusicStart();
    g_bars = 0;
    g_effects = 0;
    emscripten_async_call(&SdlAudio::MakeSound, this, 0);
}

// Sounds asked for before they are made play silently (the mixer has no such sound yet).
void SdlAudio::MakeSound(void* self) {
    if (g_alive != self) return;
    auto* audio = static_cast<SdlAudio*>(self);
    const SoundSynth synth(Rate);
    if (g_effects < std::size(kEffects)) {
        audio->_mixer.AddSound(kEffects[g_effects], MakeEffect(synth, g_effects));
        ++g_effects;
        emscripten_async_call(&SdlAudio::MakeSound, self, g_effects < std::size(kEffects) ? 0 : MusicDelayMs);
        return;
    }
    synth.MusicBar(g_loop, g_bars++);
    if (g_bars < SoundSynth::MusicBars) {
        emscripten_async_call(&SdlAudio::MakeSound, self, 0);
        return;
    }
    SoundSynth::FinishMusic(g_loop);
    audio->_mixer.AddSound("music", std::move(g_loop));
    g_loop = {};
    if (g_music.wanted) audio->_mixer.PlayLoop(audio->_mixer.Find("music"), g_music.volume);
}

SdlAudio::~SdlAudio() {
    Close();
    if (g_alive == this) g_alive = nullptr;
}

bool SdlAudio::Open() {
    if (_device) return true;
    if (!strata_audio_open(Rate, BufferFrames)) {
        Debug::LogWarning("Audio: this browser has no WebAudio, playing silently");
        return false;
    }
    _device = 1;
    g_open = this;
    g_mix = &SdlAudio::Callback;
    return true;
}

void SdlAudio::Close() {
    if (!_device) return;
    strata_audio_close();
    if (g_open == this) g_open = nullptr;
    _device = 0;
}

// The audio callback runs on the page's one thread, between frames: no lock is needed.
void SdlAudio::Callback(void* self, std::uint8_t* stream, int bytes) {
    static_cast<SdlAudio*>(self)->_mixer.Mix(reinterpret_cast<float*>(stream),
                                             bytes / static_cast<int>(2 * sizeof(float)));
}

void SdlAudio::Play(std::string_view sound, float volume, float pitch) {
    _mixer.Play(_mixer.Find(sound), volume, pitch);
}

void SdlAudio::PlayMusic(std::string_view sound, float volume) {
    if (sound == "music" && _mixer.Find(sound) < 0) {
        g_music = {true, volume};  // starts once the loop is made
        return;
    }
    _mixer.PlayLoop(_mixer.Find(sound), volume);
}

void SdlAudio::StopMusic() {
    g_music.wanted = false;
    _mixer.StopLoop();
}

void SdlAudio::SetVolume(float volume) { _mixer.SetVolume(volume); }

void SdlAudio::SetPaused(bool paused) { _mixer.SetPaused(paused); }

void SdlAudio::SetEffectsVolume(float volume) { _mixer.SetEffectsVolume(volume); }

bool SdlAudio::Paused() const { return _mixer.Paused(); }

}  // namespace strata
