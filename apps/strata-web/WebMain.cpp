// strata-web: the game in the browser. The page (page/index.html) holds the canvas; this runs
// the game on it in real time, one frame per animation frame, with the save in local storage,
// the browser's touches, mouse and keys through the desktop's input bridge, its sounds through
// WebAudio, and the automation protocol's looking and input commands for the page's hooks
// (window.strata.command). The content folder comes packed with the build at /content.
#include "apps/client/FrameDrawer.h"
#include "apps/client/GameAudio.h"
#include "apps/client/HouseAdCard.h"
#include "apps/client/SdlInputBridge.h"
#include "apps/common/GameHost.h"
#include "automation/AutomationDriver.h"
#include "engine/assets/Assets.h"
#include "engine/input/Screen.h"
#include "engine/log/Debug.h"
#include "engine/store/SaveText.h"
#include "engine/store/SaveTransfer.h"
#include "game/economy/GameManager.h"
#include "game/economy/LoadingAnimation.h"
#include "game/economy/SavedGameRules.h"
#include "platform/portable/LocalStorageStore.h"
#include "platform/portable/SystemWallClock.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/web/BrowserLocalStorage.h"
#include "platform/web/BrowserWindow.h"
#include "platform/web/ConsoleSink.h"
#include "platform/web/DownloadedContentSource.h"
#include "platform/web/WebDevice.h"
#include "services/device/RegionCode.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace strata {

namespace {

constexpr const char* kContent = "/content";
// Longer gaps (a tab in the background, a debugger stop) count as this much, as on a phone.
constexpr double kLongestFrame = 0.25;
// What the start does in one animation frame before it hands over to the next, so the page's bar
// keeps moving: the font's glyphs are made until this much time has gone.
constexpr double kStartSliceMs = 40.0;
// Objects of a world placed per frame while the game waits for it behind its loading screen
// (about 10 ms of work on a phone-class core).
constexpr int kPlacementSlice = 400;

// clang-format off
EM_JS(void, strata_signal_ready, (), {
    var hooks = window.strata;
    if (hooks && hooks._firstFrame) hooks._firstFrame(performance.now());
});

EM_JS(void, strata_signal_failed, (const char* why), {
    var hooks = window.strata;
    if (hooks && hooks._failed) hooks._failed(UTF8ToString(why));
});

EM_JS(void, strata_signal_started, (), {
    var hooks = window.strata;
    if (hooks && hooks._gameStarted) hooks._gameStarted(performance.now());
});

// The page's bar while the start is still under way, from 0 to 1.
EM_JS(void, strata_signal_starting, (double part), {
    var hooks = window.strata;
    if (hooks && hooks._starting) hooks._starting(part);
});

// The bar under the game's loading screen while a world is being placed, from 0 to 1 (1: done).
EM_JS(void, strata_signal_placing, (double part), {
    var hooks = window.strata;
    if (hooks && hooks._placing) hooks._placing(part);
});

// The save as a file: exportSave() answers the text, importSave(text) replaces the save with one
// (answering "" or why not); downloadSave() and uploadSave() are what the Settings rows do.
EM_JS(void, strata_install_save_hooks, (), {
    var hooks = window.strata = window.strata || {};
    hooks.exportSave = function () { return Module.ccall("strata_save_export", "string", [], []); };
    hooks.importSave = function (text) { return Module.ccall("strata_save_import", "string", ["string"], [String(text)]); };
    hooks.downloadSave = function () {
        var text = hooks.exportSave();
        var link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
        link.download = "strata-save.txt";
        document.body.appendChild(link);
        link.click();
        setTimeout(function () { URL.revokeObjectURL(link.href); link.remove(); }, 0);
    };
    hooks.uploadSave = function () {
        var input = document.createElement("input");
        input.type = "file";
        input.accept = ".txt,text/plain";
        input.style.display = "none";
        input.onchange = function () {
            var file = input.files && input.files[0];
            input.remove();
            if (!file) return;
            file.text().then(function (text) { hooks.importSave(text); });
        };
        document.body.appendChild(input);
        input.click();
    };
});

EM_JS(void, strata_download_save, (), { window.strata.downloadSave(); });
EM_JS(void, strata_upload_save, (), { window.strata.uploadSave(); });
// clang-format on

class WebApp {
public:
    WebApp() : _window("#canvas") {}

    // The window; the rest of the start follows frame by frame (Starting).
    bool Start() {
        Debug::AddSink(_console);
        _began = emscripten_get_now();
        return _window.Open();
    }

    // One animation frame of the start, none of them long: the renderer, its font a slice at a
    // time, then the game. True once the game runs. The sound opens in the frame after the
    // first one drawn (OpenSound), so the first frame comes that much sooner.
    bool Starting() {
        if (_startStep == 0) {
            if (!_drawer.Init(kContent, true)) {
                Debug::LogError("Web: the renderer could not start on this browser's WebGL 2");
                strata_signal_failed("This browser cannot run the game: it needs WebGL 2.");
                _startStep = kStartSteps + 1;  // nothing more to do
                return false;
            }
            strata_signal_starting(0.2);
            ++_startStep;
            return false;
        }
        if (_startStep == 1) {
            const double until = emscripten_get_now() + kStartSliceMs;
            bool done = false;
            while (!done && emscripten_get_now() < until) done = _drawer.ContinueFont(8);
            strata_signal_starting(done ? 0.9 : 0.5);
            if (!done) return false;
            _rendererReady = emscripten_get_now();
            ++_startStep;
            return false;
        }
        Launch();
        ++_startStep;
        return true;
    }

    void Launch() {
        const double rendererReady = _rendererReady;
        const double began = _began;

        GameHostOptions options;
        options.content = &_content;
        options.wallClock = &_clock;
        options.log = _log;
        options.serviceThreads = ServiceThreads::Main;  // the page has one thread
        options.placementSlice = kPlacementSlice;
        const std::string region = RegionFromLocale(WebDevice::BrowserLanguage());
        if (!region.empty()) options.region = region;
        options.makeDevice = [](const LocalDeviceOptions& local) -> std::unique_ptr<LocalDevice> {
            return std::make_unique<WebDevice>(local);
        };
        _host = std::make_unique<GameHost>(std::move(options));

        // The driver only looks and feeds input: the game's frames are the browser's.
        AutomationDriverOptions driver;
        driver.app = _host.get();
        driver.clock = &_driverClock;
        driver.log = _log;
        driver.openStore = [this] {
            LocalStorageStoreOptions store;
            store.rules = &SavedGameRules::Rules();
            return std::unique_ptr<KeyValueStore>(std::make_unique<LocalStorageStore>(_storage, store));
        };
        driver.liveRefusal = "not available in the browser: the game runs in real time";
        _driver = std::make_unique<AutomationDriver>(std::move(driver));

        _input = std::make_unique<SdlInputBridge>(*_host);
        _input->SetScreenSize(_window.DrawableSize());
        _window.onEvent = [this](const WindowEvent& e) { OnEvent(e); };
        _window.onPageHide = [this] { Leave(); };
        _window.onPageShow = [this] { Return(); };

        strata_install_save_hooks();
        SaveTransfer::ExportHook() = [] {
            strata_download_save();
            return std::string("Save downloaded as strata-save.txt");
        };
        SaveTransfer::ImportHook() = [] {
            strata_upload_save();
            return std::string();
        };

        _host->Launch();
        _last = emscripten_get_now();
        Debug::Log("Web: the game started " + std::to_string(std::lround(_last)) + " ms after navigation (renderer " +
                   std::to_string(std::lround(rendererReady - began)) + " ms, launch " +
                   std::to_string(std::lround(_last - rendererReady)) + " ms)");
    }

    void Frame() {
        if (!_host || !_host->IsRunning()) return;
        _window.PollEvents();
        if (_started && !_sounds) OpenSound();
        const double now = emscripten_get_now();
        const double delta = std::clamp((now - _last) / 1000.0, 0.0, kLongestFrame);
        _last = now;
        if (_input->minimized()) return;

        _input->FeedFrame();
        _host->Frame(delta);
        Engine* engine = _host->engine();
        ShowPlacing(engine);
        // While a world is placed the game stands still behind its loading screen: the frame
        // already shown stays, and the page's bar moves over it without the GPU's work.
        const bool held = engine && engine->frameHeld();
        if (!held || !_drewHeld)
            _drawer.Draw(engine, _window.DrawableSize(), engine ? static_cast<float>(engine->deltaTime()) : 0.0f);
        _drewHeld = held;
        if (_sounds) _sounds->Update(engine, _drawer.scene().particles(), false);
        if (!_started) {
            _started = true;
            strata_signal_started();
        }
        if (!_ready && engine && InPlay(*engine)) {
            _ready = true;
            strata_signal_ready();
            PrefetchWorlds();
        }
    }

    // The game as it is this moment, as a save text.
    std::string ExportSave() {
        if (!_host) return std::string();
        if (Engine* engine = _host->engine()) {
            engine->MakeCurrent();
            engine->SaveState();
            Prefs::Save();
        }
        return SaveText::Export(*_host->store());
    }

    // The running game holds its state in memory and would write it straight back over the
    // import: it quits (saving), the save is replaced, and it starts again from the new one.
    std::string ImportSave(const char* text) {
        if (!_host) return "the game has not started";
        const std::string given = text ? text : "";
        if (SaveText::Parsed parsed = SaveText::Parse(given, &SavedGameRules::Rules()); !parsed.prefs) {
            SaveTransfer::Tell(parsed.error);
            return parsed.error;
        }
        const bool running = _host->IsRunning();
        if (running) _host->Quit();
        const std::string error = SaveText::Import(*_host->store(), given, &SavedGameRules::Rules());
        if (running) {
            _input->Reset();
            _ready = false;
            _host->Launch();
            _last = emscripten_get_now();
        }
        SaveTransfer::Tell(error.empty() ? "Imported the save (the one before is kept as a backup)" : error);
        return error;
    }

    std::string Command(const char* line) {
        if (!_driver) return R"({"ok":false,"error":"the game has not started"})";
        std::optional<std::string> answer = _driver->HandleLine(line ? line : "");
        return answer ? *answer : R"({"ok":false,"error":"the command is empty"})";
    }

private:
    static constexpr int kStartSteps = 3;

public:
    bool StartFailed() const { return _startStep > kStartSteps; }

private:
    // The sound and its music; WebAudio's start is the browser's time, kept out of the first frame.
    void OpenSound() {
        _sounds = std::make_unique<GameAudio>(_audio);
        if (_audio.Open()) _sounds->StartMusic();
    }

    // The page's bar under the loading screen follows a world being placed.
    void ShowPlacing(Engine* engine) {
        const double part = engine && engine->frameHeld() ? engine->System<AssetSystem>().placementProgress() : 1.0;
        if (part == _placing) return;
        _placing = part;
        strata_signal_placing(part);
    }

    // The worlds the first visit left on the site come down once the game plays, while the
    // player is busy with the first one: the service worker keeps them for playing offline.
    void PrefetchWorlds() {
        const GameManager* game = GameManager::Instance;
        for (int i = 0; game && i < game->maxWorlds; ++i)
            _content.Prefetch("worlds/World_" + std::to_string(i) + ".json");
    }

    // The first frame of play: the gameplay scene is on and the loading overlay is gone.
    static bool InPlay(Engine& engine) {
        if (!engine.activeScene() || engine.activeScene()->name != "GamePlay") return false;
        const LoadingAnimation* loading = LoadingAnimation::Instance;
        return !loading || !loading->pnLoading || !loading->pnLoading->activeInHierarchy();
    }

    // While the house ad's card is up it covers the game: a tap on it is the card's, keys and
    // the wheel go nowhere.
    bool RouteToAd(const WindowEvent& e) {
        if (_adTaps.Follow(FrameDrawer::AdOnScreen().showing)) _input->ReleaseAll();
        if (!_adTaps.shown() || !IsInputEvent(e)) return false;
        _adTaps.Pointer(e, FrameDrawer::AdOnScreen(), glm::vec2(_window.DrawableSize()),
                        FrameDrawer::RunningHouseAds());
        return true;
    }

    void OnEvent(const WindowEvent& e) {
        if (RouteToAd(e)) return;
        const bool wasHidden = _input->minimized();
        _input->Handle(e);
        if (e.type == WindowEventType::Resized) return;
        if (_input->minimized() != wasHidden) {
            if (_sounds) _sounds->Update(_host->engine(), _drawer.scene().particles(), _input->minimized());
            _last = emscripten_get_now();
        }
    }

    // The page is going away (closed, reloaded, navigated from): quit, which saves.
    void Leave() {
        if (!_host->IsRunning()) return;
        Debug::Log("Page hidden for good: saving and quitting");
        _host->Quit();
        if (_sounds) _sounds->Update(nullptr, _drawer.scene().particles(), true);
    }

    // Back from the browser's page cache: a new run, as a relaunched app.
    void Return() {
        if (_host->IsRunning()) return;
        _input->Reset();
        _ready = false;
        _host->Launch();
        _last = emscripten_get_now();
    }

    BrowserWindow _window;
    FrameDrawer _drawer;
    DownloadedContentSource _content{kContent, "content/"};
    SystemWallClock _clock;
    BrowserLocalStorage _storage;
    ManualWallClock _driverClock;  // the driver's own; it is never moved in the browser
    std::shared_ptr<RingSink> _log = std::make_shared<RingSink>();
    std::shared_ptr<ConsoleSink> _console = std::make_shared<ConsoleSink>();
    std::unique_ptr<GameHost> _host;
    std::unique_ptr<AutomationDriver> _driver;
    std::unique_ptr<SdlInputBridge> _input;
    SdlAudio _audio;
    std::unique_ptr<GameAudio> _sounds;
    HouseAdTaps _adTaps;
    double _last = 0.0;
    double _began = 0.0;
    double _rendererReady = 0.0;
    double _placing = 1.0;
    int _startStep = 0;
    bool _drewHeld = false;  // the first held frame of a placing was drawn
    bool _started = false;   // the first frame of the run was drawn (its loading sequence begins)
    bool _ready = false;     // the first frame of play was drawn
};

WebApp* g_app = nullptr;

void RunFrame() { g_app->Frame(); }

// The start's steps run back to back, each as a task of its own (the page paints its bar between
// them), without waiting for animation frames; then the frame loop begins.
void RunStartStep(void*) {
    if (!g_app->Starting()) {
        if (!g_app->StartFailed()) emscripten_async_call(RunStartStep, nullptr, 0);
        return;
    }
    emscripten_set_main_loop(RunFrame, 0, 0);
}

}  // namespace

}  // namespace strata

// The page's window.strata.command: one protocol line in, its answer line out.
extern "C" EMSCRIPTEN_KEEPALIVE const char* strata_command(const char* line) {
    static std::string answer;
    answer = strata::g_app ? strata::g_app->Command(line) : R"({"ok":false,"error":"the game has not started"})";
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* strata_save_export() {
    static std::string text;
    text = strata::g_app ? strata::g_app->ExportSave() : std::string();
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* strata_save_import(const char* text) {
    static std::string error;
    error = strata::g_app ? strata::g_app->ImportSave(text) : std::string("the game has not started");
    return error.c_str();
}

int main() {
    // Lives for the page's lifetime: the main loop outlives main().
    static strata::WebApp app;
    strata::g_app = &app;
    if (!app.Start()) {
        strata::strata_signal_failed("This browser cannot run the game: it needs WebGL 2.");
        return 1;
    }
    emscripten_async_call(strata::RunStartStep, nullptr, 0);
    return 0;
}
