// One real frame through OpenGL ES, offscreen; skipped where there is no display to make a context on.
#include "render/RenderTarget.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"

#ifdef STRATA_RENDER_GL_TEST
#include "tests/render/GlTestWindow.h"
#endif

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>

using namespace strata;

namespace {

glm::ivec3 Pixel(const PixelImage& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
}

}  // namespace

TEST(RendererGlTest, DrawsSkyMeshesAndUiIntoAnOffscreenTarget) {
#ifndef STRATA_RENDER_GL_TEST
    GTEST_SKIP() << "built without the SDL window library";
#else
    SdlWindow window;
    if (const std::string why = test::OpenGlTestWindow(window); !why.empty()) GTEST_SKIP() << why;

    Renderer renderer;
    RendererOptions ro;
    ro.fontPath = STRATA_SOURCE_DIR "/content/fonts/Comfortaa-Bold.ttf";
    ro.vignette = 0.0f;
    ASSERT_TRUE(renderer.Init(ro));
    // The atlases live on in their textures alone, their sizes kept for the UI's measures.
    EXPECT_TRUE(renderer.Icons().Pixels().Empty());
    EXPECT_GT(renderer.Icons().Pixels().width, 0);
    EXPECT_TRUE(renderer.GetFont().Atlas().Empty());
    EXPECT_GT(renderer.GetFont().Atlas().height, 0);
    const glm::ivec2 size(90, 160);
    RenderTarget target;
    ASSERT_TRUE(target.Ensure(size, 0));

    RenderFrame frame;
    frame.camera = RenderCamera::LookAt({0, 0, 10}, {0, 0, 0}, 60.0f);
    frame.sky.top = {0.9f, 0.1f, 0.1f};
    frame.sky.bottom = {0.1f, 0.1f, 0.9f};
    frame.light.direction = {0, -1, 0};
    frame.fog.enabled = false;
    RenderMaterial green;
    green.color = {0, 1, 0, 1};
    green.unlit = true;
    frame.meshes.push_back({"box", green, glm::scale(glm::mat4(1.0f), glm::vec3(2.0f))});
    frame.meshes.push_back({"no-such-mesh", green, glm::mat4(1.0f)});
    frame.uiScale = 1.0f;
    frame.ui.Rect({0, 0, 20, 20}, {1, 1, 1, 1});
    frame.ui.Text("W", {10, 120, 70, 40}, 36, {1, 1, 0, 1});
    frame.ui.Image({60, 20, 24, 24}, "circle", {1, 0, 1, 1});
    renderer.Render(frame, size, target.Framebuffer());
    const PixelImage image = Screenshot::Read(size, target.Framebuffer());

    EXPECT_EQ(Pixel(image, 45, 80), glm::ivec3(0, 255, 0));  // the box, unlit, in the middle
    const glm::ivec3 top = Pixel(image, 60, 2), bottom = Pixel(image, 60, 157);
    EXPECT_GT(top.r, top.b);                                   // sky: warm above
    EXPECT_GT(bottom.b, bottom.r);                             // and the other colour below
    EXPECT_EQ(Pixel(image, 8, 8), glm::ivec3(255, 255, 255));  // the UI rect on top
    int yellow = 0;
    for (int y = 120; y < 160; ++y)
        for (int x = 10; x < 80; ++x) {
            const glm::ivec3 p = Pixel(image, x, y);
            yellow += p.r > 200 && p.g > 200 && p.b < 100;
        }
    EXPECT_GT(yellow, 10);                                     // the text's glyph
    EXPECT_EQ(Pixel(image, 72, 32), glm::ivec3(255, 0, 255));  // the icon, from the atlas's texture
    // Sky, the box into the shadow map and into the scene (the unknown mesh is skipped), composite, UI.
    EXPECT_EQ(renderer.Stats().drawCalls, 5);
    EXPECT_EQ(renderer.Stats().meshBatches, 2);
#endif
}

// The shadow map at each quality that has one: a box in a slanting light darkens the ground on
// its far side and leaves the near side lit. An incomplete map (a depth format the driver will not
// draw into) or too coarse a depth (the ground shadowing itself) fails here.
TEST(RendererGlTest, ABoxCastsItsShadowOnTheGroundAtEveryQualityWithShadows) {
#ifndef STRATA_RENDER_GL_TEST
    GTEST_SKIP() << "built without the SDL window library";
#else
    SdlWindow window;
    if (const std::string why = test::OpenGlTestWindow(window); !why.empty()) GTEST_SKIP() << why;

    for (int quality : {1, 2}) {
        SCOPED_TRACE("quality " + std::to_string(quality));
        Renderer renderer;
        RendererOptions ro;
        ro.quality = quality;
        ro.vignette = 0.0f;
        ASSERT_TRUE(renderer.Init(ro));
        ASSERT_GT(renderer.Quality().shadowMapSize, 0);
        const glm::ivec2 size(120, 120);
        RenderTarget target;
        ASSERT_TRUE(target.Ensure(size, 0));

        RenderFrame frame;
        frame.camera = RenderCamera::LookAt({0, 12, 9}, {0, 0, 0}, 60.0f);
        frame.light.direction = glm::normalize(glm::vec3(1, -1, 0));
        frame.fog.enabled = false;
        frame.shadows.centre = {0, 0, 0};
        frame.shadows.radius = 8.0f;
        frame.shadows.strength = 0.8f;
        RenderMaterial white;
        white.color = {1, 1, 1, 1};
        frame.meshes.push_back({"plane", white, glm::scale(glm::mat4(1.0f), glm::vec3(20.0f, 1.0f, 20.0f))});
        // Floating from 1 to 3 above the ground: in this light its shadow lies from x = 0 to x = 4.
        frame.meshes.push_back({"box", white, glm::scale(glm::translate(glm::mat4(1.0f), {0, 2, 0}), glm::vec3(2.0f))});
        renderer.Render(frame, size, target.Framebuffer());
        const PixelImage image = Screenshot::Read(size, target.Framebuffer());

        auto ground = [&](glm::vec3 world) {
            glm::vec2 at;
            EXPECT_TRUE(Renderer::WorldToScreen(frame.camera, world, glm::vec2(size), at));
            const glm::ivec3 p = Pixel(image, static_cast<int>(at.x), static_cast<int>(at.y));
            return p.r + p.g + p.b;
        };
        const int shadowed = ground({3, 0, 0}), lit = ground({-3, 0, 0}), litBeyond = ground({6, 0, 0});
        EXPECT_LT(shadowed * 10, lit * 7) << "the ground behind the box lies in its shadow";
        EXPECT_NEAR(lit, litBeyond, lit * 0.1) << "the ground beside the shadow stays lit, without acne";
    }
#endif
}
