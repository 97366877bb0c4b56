// The CPU cost of one desktop frame in a busy mine: the first world with 40 miners hired and the
// stones of all eight layers in the scene (the main pass culls nothing, so every piece is
// submitted), drawn into a hidden 540 x 960 window. Times are CPU time of the main thread,
// split into the engine step (game included), the conversion of engine state into the
// renderer's frame (scene view and UI view), and the renderer's submission (batching,
// tessellation and GL calls); the GPU's own work and the buffer swap are left out. Counters
// also give the frame's size and memory: the process's peak, what was resident with the window
// open, and what the renderer's start and the running game added.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/client_bench
//
// Mesa's software rasteriser shades vertices on the calling thread, inside the draw calls, so
// there the submission includes the GPU's vertex work; GALLIUM_NOOP=1 drops the drawing and
// leaves the driver's own CPU cost, as a hardware driver would have it. The peak memory is the
// process's, so run one quality at a time (--benchmark_filter=quality:2) to read it.
#include "apps/common/HeadlessDevice.h"
#include "engine/input/Screen.h"
#include "game/mine/WorkerScript.h"
#include "platform/portable/DirectoryContentSource.h"
#include "platform/sdl/SdlWindow.h"
#include "render/RenderFrame.h"
#include "render/Renderer.h"
#include "render/scene/SceneView.h"
#include "render/scene/UiView.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace strata;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr double kFrame = 1.0 / 30.0;
constexpr int kMiners = 40;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Resident memory now, from the kernel's page count.
double ResidentMegabytes() {
    long total = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &total, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The client's drawing, as apps/strata's frame drawer does it, with the two halves apart.
class Client {
public:
    Client()
        : _content(STRATA_SOURCE_DIR "/content"),
          _ui([this](std::string_view name) { return _renderer.Icons().Find(name) != nullptr; }) {}
    ~Client() {
        if (_app) _app->driver().EndOfInput();
    }

    // False (with the reason) when no window or renderer can be made here.
    bool Open(int quality, std::string& error) {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            error = "no display (run under xvfb-run)";
            return false;
        }
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.vsync = false;
        if (!_window.Open(options)) {
            error = "no OpenGL ES 3.0 window on this display";
            return false;
        }
        _windowMegabytes = ResidentMegabytes();
        RendererOptions ro;
        ro.fontPath = STRATA_SOURCE_DIR "/content/fonts/Comfortaa-Bold.ttf";
        ro.quality = quality;
        if (!_renderer.Init(ro)) {
            error = "the renderer cannot start";
            return false;
        }
        SceneViewSettings settings;
        settings.particleDensity = _renderer.Quality().particleScale;
        settings.shadows = _renderer.Quality().shadowMapSize > 0;
        _scene.SetSettings(settings);
        _size = _window.DrawableSize();
        _app = std::make_unique<HeadlessDevice>(HeadlessDeviceOptions{&_content, {}, "Launch", false});
        Screen::SetSize(_size.x, _size.y);
        return true;
    }

    void PrepareMine(int miners) { _app->PrepareMine(miners); }

    // One frame as the automation mode runs it: the wall clock, the engine, then the drawing.
    void Step() {
        _app->clock().Advance(kFrame);
        _app->host().Frame(kFrame);
    }
    void Convert() {
        Engine& engine = *_app->host().engine();
        engine.MakeCurrent();
        _frame.ui.Clear();
        _frame.uiScale = 1.0f;
        _scene.Fill(engine, _frame, static_cast<float>(engine.deltaTime()),
                    static_cast<float>(_size.x) / static_cast<float>(_size.y));
        _ui.Fill(_frame.ui, glm::vec2(_size));
    }
    void Submit() { _renderer.Render(_frame, _size); }
    void Swap() { _window.SwapBuffers(); }

    int Miners() { return static_cast<int>(_app->host().engine()->FindObjectsOfType<WorkerScript>().size()); }
    const RenderFrame& frame() const { return _frame; }
    const RenderStats& stats() const { return _renderer.Stats(); }
    double windowMegabytes() const { return _windowMegabytes; }

private:
    DirectoryContentSource _content;
    SdlWindow _window;
    Renderer _renderer;
    SceneView _scene;
    UiView _ui;
    RenderFrame _frame;
    glm::ivec2 _size{kWidth, kHeight};
    std::unique_ptr<HeadlessDevice> _app;
    double _windowMegabytes = 0.0;
};

void BM_ClientFrame(benchmark::State& state) {
    Client client;
    std::string error;
    if (!client.Open(static_cast<int>(state.range(0)), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const double beforeGame = ResidentMegabytes();
    client.PrepareMine(kMiners);
    const double withGame = ResidentMegabytes();
    // A few frames first, so the renderer has made its meshes, textures and targets.
    for (int i = 0; i < 10; ++i) {
        client.Step();
        client.Convert();
        client.Submit();
        client.Swap();
    }

    double engine = 0.0, convert = 0.0, submit = 0.0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        client.Step();
        const double t1 = ThreadSeconds();
        client.Convert();
        const double t2 = ThreadSeconds();
        client.Submit();
        const double t3 = ThreadSeconds();
        engine += t1 - t0;
        convert += t2 - t1;
        submit += t3 - t2;
        state.SetIterationTime(t3 - t0);
        client.Swap();  // the GPU's work and the present wait here, outside the measure
    }
    auto perFrame = [](double seconds) {
        return benchmark::Counter(seconds * 1e3, benchmark::Counter::kAvgIterations);
    };
    state.counters["engine_ms"] = perFrame(engine);
    state.counters["convert_ms"] = perFrame(convert);
    state.counters["submit_ms"] = perFrame(submit);
    state.counters["miners"] = client.Miners();
    state.counters["meshes"] = static_cast<double>(client.frame().meshes.size());
    state.counters["particles"] = static_cast<double>(client.frame().particles.size());
    state.counters["draw_calls"] = client.stats().drawCalls;
    state.counters["ui_vertices"] = client.stats().uiVertices;
    // The process's peak (of every benchmark run so far); what was resident with the window and
    // its GL context open; what the renderer's start and then the running game added to that.
    state.counters["peak_rss_MB"] = PeakMegabytes();
    state.counters["window_MB"] = client.windowMegabytes();
    state.counters["renderer_MB"] = beforeGame - client.windowMegabytes();
    state.counters["game_MB"] = withGame - beforeGame;
}

// Quality 2 is the desktop's own level; 0 the fastest a slow device falls back to. 300 frames
// are ten seconds of play, well inside the first layers.
BENCHMARK(BM_ClientFrame)
    ->Arg(2)
    ->Arg(0)
    ->ArgName("quality")
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
