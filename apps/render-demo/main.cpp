// render-demo: a stylised mine and a HUD drawn by the render library in an SDL window.
//   render-demo [--screenshot FILE --frames N] [--quality 0..2] [--size WxH] [--panel] [--icons] [--sound] [--font TTF]
#include "apps/render-demo/HudMock.h"
#include "apps/render-demo/MineDiorama.h"
#include "engine/log/Debug.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlWindow.h"
#include "render/CanvasScaler.h"
#include "render/IconArt.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

using namespace strata;

namespace {

// The defaults describe a plain interactive run. The frame count matters only together with a
// screenshot path; without one the loop runs until the user quits.
struct Args {
    std::string screenshot;
    int frames = 0;
    int quality = 2;
    int width = 540, height = 960;
    bool panel = false;
    bool sound = false;
    bool icons = false;
    std::string font;
};

// Stops with false at the first unknown option or missing value. By then a may be partly filled,
// so the caller must not use it after a failure.
bool Parse(int argc, char** argv, Args& a)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moving i forward here makes the loop skip the value it has just handed out. At the end
        // of the list it returns null and leaves i alone.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--screenshot") {
            const char* v = value();
            if (!v)
                return false;
            a.screenshot = v;
        } else if (arg == "--frames") {
            const char* v = value();
            // atoi gives 0 for text that isn't a number, so the one comparison rejects that as
            // well as zero and negative counts.
            if (!v || (a.frames = std::atoi(v)) <= 0)
                return false;
        } else if (arg == "--quality") {
            const char* v = value();
            if (!v)
                return false;
            a.quality = std::atoi(v);
        } else if (arg == "--size") {
            const char* v = value();
            // Both numbers must be read: "540x960" gives 2, while "540" gives 1 and fails.
            if (!v || std::sscanf(v, "%dx%d", &a.width, &a.height) != 2 || a.width <= 0 || a.height <= 0)
                return false;
        } else if (arg == "--font") {
            const char* v = value();
            if (!v)
                return false;
            a.font = v;
        } else if (arg == "--panel") {
            a.panel = true;
        } else if (arg == "--sound") {
            a.sound = true;
        } else if (arg == "--icons") {
            a.icons = true;
        } else {
            return false;
        }
    }
    // A screenshot without a count takes the first frame. Zero can only mean that the option was
    // absent, since Parse refuses it as a value.
    if (!a.screenshot.empty() && a.frames == 0)
        a.frames = 1;
    return true;
}

// A path from the command line is returned without looking for the file. Otherwise the first
// existing candidate wins, the source tree before the working directory and the system fonts, and
// the result is empty if none exists.
std::string FindFont(const std::string& given)
{
    if (!given.empty())
        return given;
    for (const char* candidate : {STRATA_SOURCE_DIR "/content/fonts/Comfortaa-Bold.ttf", "content/fonts/Comfortaa-Bold.ttf",
                                  "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"})
        if (std::filesystem::exists(candidate))
            return candidate;
    return {};
}

// Every icon of the atlas on a card, large, to judge the art.
void IconSheet(UiDrawList& ui, glm::vec2 canvas)
{
    ui.Dim(canvas, 0.6f);
    const auto& names = IconArt::Names();
    const float cell = canvas.x / 4;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Four square cells to a row below a margin of 120: icon 5 goes to column 1, row 1, at x =
        // cell and y = 120 + cell.
        const float x = cell * static_cast<float>(i % 4), y = 120 + cell * static_cast<float>(i / 4);
        UiRoundedRect& card = ui.Rect({x + 12, y + 12, cell - 24, cell - 24}, {0.3f, 0.32f, 0.4f, 1}, 30);
        card.shadow.blur = 12;
        card.shadow.offset = {0, 6};
        ui.Image({x + 40, y + 30, cell - 80, cell - 100}, names[i]);
        ui.Text(names[i], {x, y + cell - 80, cell, 50}, 32);
    }
}

} // namespace

// Returns 2 for bad arguments, 1 when the window, the renderer or the screenshot fails, and 0
// otherwise.
int main(int argc, char** argv)
{
    Args args;
    if (!Parse(argc, argv, args)) {
        std::fprintf(stderr, "usage: render-demo [--screenshot FILE --frames N] [--quality 0..2] [--size WxH] [--panel] [--icons] [--sound] [--font TTF]\n");
        return 2;
    }
    Debug::AddSink(std::make_shared<StderrSink>());

    SdlWindow window;
    WindowOptions wo;
    wo.title = "Strata render demo";
    wo.width = args.width;
    wo.height = args.height;
    // A screenshot run needn't wait for the display, so vsync is off and its frames pass as fast
    // as they can be drawn.
    wo.vsync = args.screenshot.empty();
    if (!window.Open(wo)) {
        std::fprintf(stderr, "render-demo: no window could be opened (no display?); try xvfb-run -a\n");
        return 1;
    }
    Renderer renderer;
    RendererOptions ro;
    ro.fontPath = FindFont(args.font);
    ro.quality = args.quality;
    if (!renderer.Init(ro))
        return 1;
    SdlAudio audio;
    // If audio can't be opened the demo goes on without music.
    if (args.sound && audio.Open())
        audio.PlayMusic();

    MineDiorama mine;
    HudMock hud;
    CanvasScaler scaler;
    RenderFrame frame;
    const float dt = 1.0f / 60.0f;
    bool running = true;
    for (int n = 0; running; ++n) {
        for (const WindowEvent& e : window.PollEvents()) {
            // Clearing the flag doesn't leave the loop at once; the current frame is still drawn
            // before the condition is tested.
            if (e.type == WindowEventType::CloseRequested || (e.type == WindowEventType::KeyDown && e.key == Key::Escape))
                running = false;
            if (e.type == WindowEventType::KeyDown && e.keyCode >= '0' && e.keyCode <= '2')
                renderer.SetQuality(e.keyCode - '0');
            if (e.type == WindowEventType::PointerDown) {
                // The effect appears at a fixed spot above the grass, wherever the pointer was.
                mine.Tap({0.0f, 0.5f, 4.0f});
                if (args.sound)
                    audio.Play("axe");
            }
        }
        const glm::ivec2 size = window.DrawableSize();
        // Starts each pass with an empty frame, because the mine appends its meshes, particles and
        // texts and would otherwise pile them up.
        frame = RenderFrame();
        // Time comes from the frame number and not from a clock, so frame 60 is always at 1 second
        // and a screenshot shows the same moment on a slow machine. Multiplying also avoids the
        // rounding error that adding dt would build up.
        const float time = static_cast<float>(n) * dt;
        mine.Fill(frame, time, dt, renderer.Quality().particleScale);
        frame.uiScale = scaler.Scale(glm::vec2(size));
        hud.Fill(frame.ui, scaler.CanvasSize(glm::vec2(size)), time, args.panel);
        if (args.icons)
            IconSheet(frame.ui, scaler.CanvasSize(glm::vec2(size)));
        renderer.Render(frame, size);

        // n counts from 0, so --frames 1 stops in the first pass.
        if (!args.screenshot.empty() && n + 1 >= args.frames) {
            const RenderStats& s = renderer.Stats();
            std::printf("render-demo: %d draw calls, %d mesh batches, %d instances, %d particles, %d UI vertices\n", s.drawCalls,
                        s.meshBatches, s.instances, s.particles, s.uiVertices);
            // The pixels are read before SwapBuffers, since the back buffer's contents can't be
            // relied on after a swap.
            const bool ok = Screenshot::WritePng(args.screenshot, Screenshot::Read(size));
            return ok ? 0 : 1;
        }
        window.SwapBuffers();
    }
    return 0;
}
