/*
 * Tests the side of rendering that yields plain data, without opening a window. Draws go into a
 * batcher and come out as ranges of instances, emitters are stepped by hand with fixed time steps,
 * and icons, textures and a written image are examined by their pixels or bytes. Each test builds
 * its own objects, so none depends on another having run. Expectations are counts, orderings and
 * limits, not reference pictures.
 */
#include "render/EmitterPresets.h"
#include "render/IconArt.h"
#include "render/IconAtlas.h"
#include "render/InstanceBatcher.h"
#include "render/RenderQuality.h"
#include "render/Screenshot.h"
#include "render/TextureFactory.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace strata;

TEST(InstanceBatcherTest, FortyMinersAreAHandfulOfBatches) {
    std::vector<MeshDraw> draws;
    for (int i = 0; i < 40; ++i) {
        const glm::mat4 at = glm::translate(glm::mat4(1.0f), glm::vec3(static_cast<float>(i), 0, 0));
        RenderMaterial shirt;
        // Every shirt has its own colour and every stone its own texture offset, yet neither may
        // split a batch.
        shirt.color = glm::vec4(static_cast<float>(i) / 40.0f, 0.5f, 0.5f, 1.0f);
        draws.push_back({"capsule", shirt, at});
        draws.push_back({"sphere", RenderMaterial{}, at});
        RenderMaterial stone;
        stone.texture = "stone";
        stone.textureOffset = {static_cast<float>(i), 0};
        // The remainder gives four rock meshes of ten instances each, which with 40 capsules and
        // 40 spheres makes 120 draws.
        draws.push_back({"rock:" + std::to_string(i % 4), stone, at});
    }
    InstanceBatcher batcher;
    batcher.Build(draws, glm::vec3(0, 0, 10));
    EXPECT_EQ(batcher.Instances().size(), draws.size());
    EXPECT_EQ(batcher.Batches().size(), 6u);  // capsule, sphere and four rocks
    std::size_t covered = 0;
    for (const DrawBatch& b : batcher.Batches()) {
        // Batches must lie end to end in the instance array: each starts where the one before
        // stopped, with no gap or overlap.
        EXPECT_EQ(b.firstInstance, covered);
        covered += b.instanceCount;
    }
    EXPECT_EQ(covered, draws.size());
}

TEST(InstanceBatcherTest, TransparentBatchesComeLastFarthestFirst) {
    auto at = [](float z) { return glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, z)); };
    RenderMaterial glass;
    glass.color = glm::vec4(1, 1, 1, 0.5f);
    RenderMaterial solid;
    // Seen from z = 10, the glass box is 11 away and the glass sphere 30, so the sphere must be
    // drawn first. The solid cone is listed last to show that the order of the list does not
    // decide.
    const std::vector<MeshDraw> draws{{"box", glass, at(-1)}, {"sphere", glass, at(-20)}, {"cone", solid, at(0)}};
    InstanceBatcher batcher;
    batcher.Build(draws, glm::vec3(0, 0, 10));
    const auto& b = batcher.Batches();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_FALSE(b[0].transparent);
    EXPECT_EQ(b[1].mesh, "sphere");
    EXPECT_EQ(b[2].mesh, "box");
    // Instance data follows its batch: the sphere's matrix sits where its batch points.
    EXPECT_EQ(batcher.Instances()[b[1].firstInstance].model[3].z, -20.0f);
}

TEST(ParticleEmitterTest, BurstsFollowTheDensityAndParticlesExpire) {
    EmitterConfig config = EmitterPresets::StoneChips({0.8f, 0.6f, 0.4f});
    config.burstCount = 10;
    // Equal limits take chance out of the lifetime, so the moment of expiry is known exactly.
    config.lifetimeMin = config.lifetimeMax = 0.5f;
    ParticleEmitter full(config, 1), low(config, 1), none(config, 1);
    // The lowest quality level must thin the burst from 10 particles to 4.
    low.SetDensity(RenderQuality::ForLevel(0).particleScale);
    none.SetDensity(0.0f);
    full.Burst();
    low.Burst();
    none.Burst();
    EXPECT_EQ(full.Alive(), 10u);
    EXPECT_EQ(low.Alive(), 4u);
    EXPECT_EQ(none.Alive(), 1u);  // a hit always shows at least one chip
    // Halfway through the 0.5 second life every chip is still alive but has begun to fade.
    full.Update(0.25f);
    std::vector<ParticleSprite> sprites;
    full.AppendTo(sprites);
    ASSERT_EQ(sprites.size(), 10u);
    EXPECT_EQ(sprites[0].shape, SpriteShape::Chip);
    EXPECT_LT(sprites[0].color.a, 1.0f);
    // The total is now 0.55 seconds, past the lifetime.
    full.Update(0.3f);
    EXPECT_EQ(full.Alive(), 0u);
}

TEST(ParticleEmitterTest, SameSeedSameParticles) {
    ParticleEmitter a(EmitterPresets::Stars(), 42), b(EmitterPresets::Stars(), 42);
    a.Burst();
    b.Burst();
    a.Update(0.1f);
    b.Update(0.1f);
    std::vector<ParticleSprite> sa, sb;
    a.AppendTo(sa);
    b.AppendTo(sb);
    ASSERT_EQ(sa.size(), sb.size());
    // Exact equality is intended: the same seed and the same steps must give identical positions,
    // not merely close ones.
    for (std::size_t i = 0; i < sa.size(); ++i) EXPECT_EQ(sa[i].position, sb[i].position);
}

TEST(ParticleEmitterTest, RateEmitsOverTimeWhileEmitting) {
    EmitterConfig config;
    config.rate = 10;
    // A life far longer than the test keeps expiry out of the count.
    config.lifetimeMin = config.lifetimeMax = 100;
    ParticleEmitter e(config);
    // A full second passes with emission off, and that time must not be saved up and released once
    // it is switched on.
    e.Update(1.0f);
    EXPECT_EQ(e.Alive(), 0u);
    e.emitting = true;
    // At 10 a second, each step of 0.1 is worth one particle.
    for (int i = 0; i < 10; ++i) e.Update(0.1f);
    EXPECT_EQ(e.Alive(), 10u);
}

TEST(RenderQualityTest, LowerLevelsCostLess) {
    const RenderQuality q0 = RenderQuality::ForLevel(0), q1 = RenderQuality::ForLevel(1),
                        q2 = RenderQuality::ForLevel(2);
    EXPECT_LT(q0.particleScale, q1.particleScale);
    EXPECT_LT(q1.particleScale, q2.particleScale);
    EXPECT_LT(q0.resolutionScale, q1.resolutionScale);
    EXPECT_EQ(q2.resolutionScale, 1.0f);
    // Levels outside 0 to 2 are clamped to the nearest end.
    EXPECT_EQ(RenderQuality::ForLevel(-3).level, 0);
    EXPECT_EQ(RenderQuality::ForLevel(9).level, 2);
}

TEST(IconAtlasTest, EveryIconHasArtInsideItsRegion) {
    IconAtlas atlas;
    atlas.Build(64);
    const PixelImage& px = atlas.Pixels();
    for (const std::string& name : IconArt::Names()) {
        const IconRegion* r = atlas.Find(name);
        ASSERT_NE(r, nullptr) << name;
        // Regions are stored as fractions of the atlas, so they are scaled by its size to get
        // pixel bounds.
        const int x0 = static_cast<int>(r->uv0.x * static_cast<float>(px.width)),
                  y0 = static_cast<int>(r->uv0.y * static_cast<float>(px.height));
        const int x1 = static_cast<int>(r->uv1.x * static_cast<float>(px.width)),
                  y1 = static_cast<int>(r->uv1.y * static_cast<float>(px.height));
        int covered = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) covered += px.At(x, y)[3] > 128;
        // At least a twentieth must be more than half opaque: a region of 64 by 64 pixels needs
        // over 204 such pixels.
        EXPECT_GT(covered, (x1 - x0) * (y1 - y0) / 20) << name << " is nearly empty";
        // Premultiplied: no channel brighter than its coverage.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int k = 0; k < 3; ++k) ASSERT_LE(px.At(x, y)[k], px.At(x, y)[3] + 1) << name;
    }
    // Comparing pointers shows that both names lead to one shared region, not to two copies of the
    // art.
    EXPECT_EQ(atlas.Find("speed"), atlas.Find("lightning"));
    EXPECT_EQ(atlas.Find("hire"), atlas.Find("person"));
    EXPECT_EQ(atlas.Find("unknown"), nullptr);
}

TEST(TextureFactoryTest, NamedTexturesExistAndTile) {
    for (const std::string& name : TextureFactory::Names()) {
        const PixelImage image = TextureFactory::Make(name);
        ASSERT_FALSE(image.Empty()) << name;
        EXPECT_EQ(image.channels, 4);
        // Images narrower than 64 pixels skip the seam check.
        if (image.width < 64) continue;
        // Seamless: the jump from the last column back to the first is no bigger than a step inside.
        auto jump = [&](int a, int b) {
            // The largest difference in any colour channel between two columns, over all rows;
            // alpha is ignored.
            int most = 0;
            for (int y = 0; y < image.height; ++y)
                for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(image.At(a, y)[k] - image.At(b, y)[k]));
            return most;
        };
        // The texture sets its own limit: a rough one may jump more at the seam than a smooth one.
        int inside = 0;
        for (int x = 1; x < image.width; ++x) inside = std::max(inside, jump(x - 1, x));
        EXPECT_LE(jump(image.width - 1, 0), inside + 2) << name;
    }
    EXPECT_TRUE(TextureFactory::Make("marble").Empty());
}

TEST(ScreenshotTest, WritesAPngAndReportsFailure) {
    PixelImage image(3, 2, 4);
    image.pixels[0] = 255;
    const std::string path = (std::filesystem::temp_directory_path() / "strata-render-test.png").string();
    ASSERT_TRUE(Screenshot::WritePng(path, image));
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    // A PNG signature carries its letters in bytes 1 to 3, after one leading byte.
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove(path);
    // Failure has to come back as false, both for a directory that does not exist and for an image
    // without pixels.
    EXPECT_FALSE(Screenshot::WritePng("/nonexistent-dir/x.png", image));
    EXPECT_FALSE(Screenshot::WritePng(path, PixelImage()));
}
