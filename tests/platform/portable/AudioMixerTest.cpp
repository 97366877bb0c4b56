// The mixer as the sound switches drive it: the effects switch silences the short sounds while
// the music loop plays on, the volume silences both, a pause holds everything; and the sounds
// the game plays by name all exist and stay inside the speaker's range.
#include "platform/portable/AudioMixer.h"
#include "platform/portable/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace strata {
namespace {

// At this rate the kRate / 10 used below is 800 frames, or 100 ms.
constexpr int kRate = 8000;

// The loudest sample of the next `frames` frames of mixing.
float Peak(AudioMixer& mixer, int frames) {
    // Two floats a frame, one for each channel: 800 frames fill 1600 samples. Mixing moves the
    // sounds on, so each call hears the stretch after the last one.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    float most = 0.0f;
    for (float x : out) most = std::max(most, std::abs(x));
    return most;
}

class AudioMixerTest : public ::testing::Test {
protected:
    AudioMixerTest() : mixer(kRate) {
        // Both sounds hold one constant value, so a peak shows the gain at work and not the place
        // in the sound. The effect lasts 4 seconds, well beyond the 0.6 seconds that three Settled
        // calls take.
        effect = mixer.AddSound("effect", std::vector<float>(std::size_t{kRate} * 4, 0.5f));
        music = mixer.AddSound("music", std::vector<float>(kRate, 0.25f));
    }
    // Long enough for the volume glides (10 ms) to settle.
    float Settled(int frames = kRate / 10) {
        // This first 100 ms is mixed and thrown away, so the glide does not count towards the
        // peak.
        Peak(mixer, kRate / 10);
        return Peak(mixer, frames);
    }

    AudioMixer mixer;
    int effect = -1;
    int music = -1;
};

TEST_F(AudioMixerTest, TheEffectsSwitchSilencesEffectsOnlyAndTheVolumeBoth) {
    struct Case {
        const char* what;
        float volume;
        float effects;
        bool playMusic;
        bool playEffect;
        bool heard;
    };
    for (Case c : {Case{"an effect, everything on", 1.0f, 1.0f, false, true, true},
                   Case{"an effect with the effects off", 1.0f, 0.0f, false, true, false},
                   Case{"the music with the effects off", 1.0f, 0.0f, true, false, true},
                   Case{"the music with the volume down", 0.0f, 1.0f, true, false, false},
                   Case{"an effect with the volume down", 0.0f, 1.0f, false, true, false}}) {
        SCOPED_TRACE(c.what);
        // A new mixer for each case, so no voice or half-finished glide carries over from the one
        // before.
        AudioMixer fresh(kRate);
        const int e = fresh.AddSound("effect", std::vector<float>(std::size_t{kRate} * 4, 0.5f));
        const int m = fresh.AddSound("music", std::vector<float>(kRate, 0.25f));
        fresh.SetVolume(c.volume);
        fresh.SetEffectsVolume(c.effects);
        if (c.playMusic) fresh.PlayLoop(m, 1.0f);
        if (c.playEffect) fresh.Play(e);
        Peak(fresh, kRate / 10);
        const float peak = Peak(fresh, kRate / 10);
        // The music alone peaks near tanh(0.25), about 0.245, so 0.2 is passed by either sound;
        // 1e-3 leaves room for the last trace of a glide.
        if (c.heard) EXPECT_GT(peak, 0.2f);
        else EXPECT_LT(peak, 1e-3f);
    }
}

TEST_F(AudioMixerTest, EffectsComeBackWhenSwitchedOnAgainWhileTheMusicNeverStopped) {
    mixer.PlayLoop(music, 1.0f);
    mixer.Play(effect);
    const float both = Settled();
    mixer.SetEffectsVolume(0.0f);
    const float musicOnly = Settled();
    EXPECT_LT(musicOnly, both);
    EXPECT_NEAR(musicOnly, std::tanh(0.25f), 1e-3f);
    mixer.SetEffectsVolume(1.0f);
    // Play is not called again, so the effect must have run on unheard while the switch was off;
    // stopping its voice would leave the music alone here.
    EXPECT_NEAR(Settled(), both, 1e-3f);
    EXPECT_EQ(mixer.EffectsVolume(), 1.0f);
    mixer.SetEffectsVolume(7.0f);
    EXPECT_EQ(mixer.EffectsVolume(), 1.0f) << "kept inside 0..1";
}

TEST_F(AudioMixerTest, APauseSilencesTheMusicAndTheEffectsAndTheMusicGoesOnAfterIt) {
    mixer.PlayLoop(music, 1.0f);
    mixer.Play(effect);
    mixer.SetPaused(true);
    // Measured without Settled: a pause has to give exact silence from its first frame, with no
    // glide.
    EXPECT_EQ(Peak(mixer, kRate / 10), 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0) << "effects in flight are dropped";
    mixer.SetPaused(false);
    // The effect had most of its 4 seconds left, so hearing the music's level alone shows that the
    // pause dropped it.
    EXPECT_NEAR(Settled(), std::tanh(0.25f), 1e-3f) << "only the music comes back";
}

TEST(SoundSynthTest, EverySoundTheGamePlaysByNameIsThereAndInRange) {
    const SoundSynth synth(kRate);
    std::vector<std::string> names;
    for (const auto& [name, samples] : synth.All()) {
        names.push_back(name);
        ASSERT_FALSE(samples.empty()) << name;
        float most = 0.0f;
        for (float x : samples) {
            ASSERT_TRUE(std::isfinite(x)) << name;
            most = std::max(most, std::abs(x));
        }
        EXPECT_GT(most, 0.05f) << name << " is heard";
        EXPECT_LE(most, 1.0f) << name;
    }
    for (const char* wanted : {"axe", "break", "coin", "gem", "upgrade", "panel", "button", "layer", "music"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    // The music is the quiet one: under the effects, so that they stand out.
    const auto all = synth.All();
    // Compares magnitudes, so a peak below zero counts too. An unknown name gives 0, but both
    // names asked for are in the list checked above.
    auto peakOf = [&](const std::string& name) {
        for (const auto& [n, s] : all)
            if (n == name)
                return std::abs(
                    *std::max_element(s.begin(), s.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
        return 0.0f;
    };
    EXPECT_LT(peakOf("music"), peakOf("layer"));
    EXPECT_LE(peakOf("music"), 0.3f);
}

}  // namespace
}  // namespace strata
