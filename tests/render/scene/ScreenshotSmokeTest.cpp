// One real frame of an engine scene through the scene view, the UI view and OpenGL ES: the picture
// is not blank, and what the engine puts right and up shows right and up. Skipped where there is
// no display to make a context on.
#include "engine/graphics/Graphics.h"
#include "engine/ui/Image.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "render/scene/SceneView.h"
#include "render/scene/UiView.h"
#include "tests/engine/ui/UiFixture.h"

#ifdef STRATA_RENDER_GL_TEST
#include "tests/render/GlTestWindow.h"
#endif

#include <string>

namespace strata::test {
namespace {

class ScreenshotSmokeTest : public UiTest {
protected:
    ~ScreenshotSmokeTest() override { Materials::Clear(); }

    void Box(const std::string& name, Vector3 at, Color color) {
        GameObject* go = engine.CreateGameObject(name);
        go->transform.localPosition = at;
        auto* mesh = go->AddComponent<MeshRenderer>();
        mesh->mesh = "box";
        mesh->tint = color;
    }
};

struct Spot {
    long long count = 0;
    double x = 0, y = 0;
};

TEST_F(ScreenshotSmokeTest, TheEngineSceneShowsTheRightWayRound) {
#ifndef STRATA_RENDER_GL_TEST
    GTEST_SKIP() << "built without the SDL window library";
#else
    SdlWindow window;
    if (const std::string why = OpenGlTestWindow(window); !why.empty()) GTEST_SKIP() << why;
    Renderer renderer;
    RendererOptions ro;
    ro.vignette = 0.0f;
    ASSERT_TRUE(renderer.Init(ro));
    const glm::ivec2 size(120, 200);
    Screen::SetSize(size.x, size.y);
    RenderTarget target;
    ASSERT_TRUE(target.Ensure(size, 0));

    GameObject* cam = engine.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
    Box("Right", {2.5f, -2.0f, 12.0f}, {0, 1, 0, 1});
    Box("UpLeft", {-2.5f, 3.0f, 12.0f}, {0, 0, 1, 1});
    GameObject* canvas = MakeCanvas();
    // A fifth of the width, in canvas units (the canvas is 1080 wide).
    auto* badge = Element("Badge", canvas, {0, 0}, {216, 216}, {0, 1}, {0, 1}, {0, 1});
    badge->AddComponent<Image>()->color = {1, 0, 0, 1};

    SceneView view;
    UiView ui;
    RenderFrame frame;
    view.Fill(engine, frame, 0.0f, static_cast<float>(size.x) / static_cast<float>(size.y));
    ASSERT_EQ(frame.meshes.size(), 2u);
    for (MeshDraw& draw : frame.meshes) draw.material.unlit = true;  // exact colours to look for
    frame.fog.enabled = false;
    ui.Fill(frame.ui, glm::vec2(size));
    frame.uiScale = 1.0f;
    renderer.Render(frame, size, target.Framebuffer());
    const PixelImage image = Screenshot::Read(size, target.Framebuffer());

    Spot green, blue, red;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const std::uint8_t* p = image.At(x, y);
            Spot* s = p[1] > 200 && p[0] < 60 && p[2] < 60   ? &green
                      : p[2] > 200 && p[0] < 60 && p[1] < 60 ? &blue
                      : p[0] > 200 && p[1] < 60 && p[2] < 60 ? &red
                                                             : nullptr;
            if (!s) continue;
            ++s->count;
            s->x += x;
            s->y += y;
        }
    ASSERT_GT(green.count, 20);
    ASSERT_GT(blue.count, 20);
    ASSERT_GT(red.count, 20);
    EXPECT_GT(green.x / green.count, size.x * 0.5);  // engine +x: right
    EXPECT_GT(green.y / green.count, size.y * 0.5);  // below the view axis: low (rows run downward)
    EXPECT_LT(blue.x / blue.count, size.x * 0.5);
    EXPECT_LT(blue.y / blue.count, size.y * 0.5);
    EXPECT_LT(red.x / red.count, size.x * 0.25);  // the badge at the canvas's top-left corner
    EXPECT_LT(red.y / red.count, size.y * 0.15);
#endif
}

}  // namespace
}  // namespace strata::test
