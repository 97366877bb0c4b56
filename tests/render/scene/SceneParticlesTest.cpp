// Engine particle systems as renderer emitters: plays, emits and loops become bursts, the quality
// thins them, and the particles of a system that went away finish their flight.
#include "engine/graphics/Graphics.h"
#include "render/scene/SceneParticles.h"
#include "tests/engine/core/EngineFixture.h"

namespace strata::test {
namespace {

// Checks sprite counts over simulated frames: Make sets up an engine system, and Step feeds the
// systems it is given through BeginFrame, Track and EndFrame, then returns how many sprites came
// out. One SceneParticles object serves all steps of a test, so a count includes particles still
// alive from earlier steps as well as new ones. With the default dt of zero nothing ages between
// steps, which makes the counts exact sums. A system left out of the list passed to Step stands
// for one that is gone from the scene.
class SceneParticlesTest : public EngineTest {
protected:
    ParticleSystem* Make(const std::string& preset, bool loop, int burstCount, bool playOnAwake = true) {
        GameObject* go = engine.CreateGameObject(preset);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->preset = preset;
        ps->loop = loop;
        ps->burstCount = burstCount;
        ps->playOnAwake = playOnAwake;
        // Fields set after the object woke: play again as a scene file's values would have.
        if (playOnAwake) ps->Play();
        else ps->Stop();
        return ps;
    }
    // One frame of the renderer's side.
    std::size_t Step(const std::vector<ParticleSystem*>& systems, float dt = 0.0f, float density = 1.0f) {
        sprites.clear();
        particles.BeginFrame(density);
        for (ParticleSystem* ps : systems) particles.Track(*ps, glm::vec3(0.0f));
        particles.EndFrame(dt, sprites);
        return sprites.size();
    }

    SceneParticles particles;
    std::vector<ParticleSprite> sprites;
};

TEST_F(SceneParticlesTest, EveryPlayAndEveryEmitIsCounted) {
    ParticleSystem* chips = Make("chips", false, 8);
    EXPECT_EQ(Step({chips}), 8u);
    EXPECT_EQ(particles.StartedThisFrame("chips"), 1);
    EXPECT_EQ(Step({chips}), 8u);  // nothing new
    EXPECT_EQ(particles.StartedThisFrame("chips"), 0);
    chips->Emit(3);
    EXPECT_EQ(Step({chips}), 11u);
    chips->Play();
    chips->Emit(2);
    // 11 sprites are still alive, the new play adds its burst of 8 and the emit adds 2, which
    // makes 21.
    EXPECT_EQ(Step({chips}), 21u);
    // Four frames tracked the same system, and it still has a single emitter.
    EXPECT_EQ(particles.EmitterCount(), 1u);
}

TEST_F(SceneParticlesTest, AHugeBacklogOfEmitsIsCapped) {
    // Made stopped, so no burst from a play mixes with the emits counted below.
    ParticleSystem* dust = Make("dust", false, 1, false);
    dust->Emit(100000);
    EXPECT_EQ(Step({dust}), static_cast<std::size_t>(SceneParticles::kMaxBurst));
}

TEST_F(SceneParticlesTest, QualityThinsTheBursts) {
    ParticleSystem* stars = Make("stars", false, 8);
    // A burst of 8 at density 0.5 leaves 4.
    EXPECT_EQ(Step({stars}, 0.0f, 0.5f), 4u);
}

TEST_F(SceneParticlesTest, LoopingBurstEffectsBurstOncePerLoop) {
    ParticleSystem* tap = Make("tap", true, 1);
    // Nine steps of 0.1 s reach 0.9 s, short of the loop's end, and the tenth passes it. A
    // duration between two steps keeps float rounding from deciding which step bursts.
    tap->duration = 0.95f;
    EXPECT_EQ(Step({tap}), 1u);  // the play
    for (int i = 0; i < 9; ++i) Step({tap}, 0.1f);
    EXPECT_EQ(Step({tap}, 0.1f), 1u);  // a second ring after one loop; the first is gone
    tap->Stop();
    // Three seconds cover several loops, so a stopped system that still burst would show up here
    // as well as a ring that never died.
    for (int i = 0; i < 30; ++i) Step({tap}, 0.1f);
    EXPECT_EQ(Step({tap}, 0.1f), 0u);
}

TEST_F(SceneParticlesTest, ContinuousEffectsRunWhilePlaying) {
    ParticleSystem* sparkle = Make("sparkle", true, 1);
    std::size_t seen = 0;
    // A continuous effect may have no sprite in a given frame, so the peak over four seconds is
    // kept, not the last count.
    for (int i = 0; i < 40; ++i) seen = std::max(seen, Step({sparkle}, 0.1f));
    EXPECT_GT(seen, 0u);
    sparkle->Stop();
    for (int i = 0; i < 20; ++i) Step({sparkle}, 0.1f);
    EXPECT_EQ(Step({sparkle}, 0.1f), 0u);
}

TEST_F(SceneParticlesTest, ParticlesOutliveTheirSystemThenTheEmitterGoes) {
    ParticleSystem* stars = Make("stars", false, 5);
    EXPECT_EQ(Step({stars}), 5u);
    EXPECT_EQ(Step({}, 0.01f), 5u);  // the system is gone; its stars still fly
    // With no system tracked, the emitter has to go once its last star has died. Three seconds are
    // enough for that.
    for (int i = 0; i < 30; ++i) Step({}, 0.1f);
    EXPECT_EQ(particles.EmitterCount(), 0u);
}

TEST_F(SceneParticlesTest, PresetsByName) {
    EXPECT_EQ(SceneParticles::ConfigFor("coins", Color::White()).shape, SpriteShape::Coin);
    EXPECT_EQ(SceneParticles::ConfigFor("stars", Color::White()).shape, SpriteShape::Star);
    EXPECT_EQ(SceneParticles::ConfigFor("chips", Color::White()).shape, SpriteShape::Chip);
    EXPECT_EQ(SceneParticles::ConfigFor("tap", Color::White()).shape, SpriteShape::Ring);
    EXPECT_EQ(SceneParticles::ConfigFor("sparkle", Color::White()).shape, SpriteShape::Sparkle);
    EXPECT_EQ(SceneParticles::ConfigFor("gems", Color::White()).shape, SpriteShape::Sparkle);
    EXPECT_TRUE(SceneParticles::IsKnownPreset("celebration"));
    EXPECT_EQ(SceneParticles::ConfigFor("celebration", Color::White()).shape, SpriteShape::Star);
    // A name nobody knows still gets a usable config, the soft shape. IsKnownPreset is what tells
    // it apart from a real preset.
    EXPECT_EQ(SceneParticles::ConfigFor("no such thing", Color::White()).shape, SpriteShape::Soft);
    EXPECT_FALSE(SceneParticles::IsKnownPreset("no such thing"));
    // A colour tints the stone chips.
    const EmitterConfig red = SceneParticles::ConfigFor("chips", Color{1, 0, 0, 1});
    EXPECT_EQ(glm::vec3(red.colorStart), glm::vec3(1, 0, 0));
}

TEST_F(SceneParticlesTest, AnUnknownPresetIsNamedOnceInTheLog) {
    ParticleSystem* a = Make("confetti", false, 1);
    ParticleSystem* b = Make("confetti", false, 1);
    // Both systems ask for the missing preset in one frame, so the message has to be held back per
    // name, not per system.
    Step({a, b});
    int lines = 0;
    for (const LogLine& line : log->Since(0))
        if (line.text.find("unknown preset 'confetti'") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace strata::test
