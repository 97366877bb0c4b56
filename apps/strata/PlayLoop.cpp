/*
 * Runs the game in real time: a pass of the loop routes the window's events, runs one host frame,
 * draws it, updates the sound, swaps the buffers and sleeps out the rest of the frame. Route
 * offers input to the inspector first, then to the ad card, and last to the game. The save hooks
 * are called from inside the game, so an import there only sets a flag, which the loop acts on
 * once the host's frame has returned. The other methods reach the input bridge through a pointer
 * that Run sets and clears.
 */
#include "apps/strata/PlayLoop.h"

#include "apps/client/GameAudio.h"
#include "apps/client/HouseAdCard.h"
#include "apps/client/SdlInputBridge.h"
#include "apps/strata/HeapTrim.h"
#include "engine/log/Debug.h"
#include "engine/store/SaveText.h"
#include "engine/store/SaveTransfer.h"
#include "game/economy/SavedGameRules.h"
#include "platform/native/PrivateFiles.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlClipboard.h"
#include "render/scene/InspectorView.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

namespace strata {

namespace {
using Clock = std::chrono::steady_clock;
// Longer gaps (a debugger stop, a dragged window) count as this much, as a phone would see it.
constexpr double kLongestFrame = 0.25;
}  // namespace

PlayLoop::PlayLoop(GameHost& host, SdlWindow& window, FrameDrawer& drawer, PlayLoopOptions options)
    : _host(host), _window(window), _drawer(drawer), _options(std::move(options)) {}

int PlayLoop::Run() {
    SdlInputBridge input(_host);
    input.SetScreenSize(_window.DrawableSize());
    // The bridge lives on Run's stack, so this pointer, and with it Route and the import, works
    // only until Run returns.
    _input = &input;

    SdlAudio audio;
    GameAudio sounds(audio);
    // When sound is off or the audio does not open, the game plays on without music; the updates
    // below still run.
    if (_options.sound && audio.Open()) sounds.StartMusic();

    InstallSaveTransfer();
    _host.Launch();
    // At 60 frames a second this is about 16.7 ms. A rate below 1 counts as 1, which also keeps
    // zero out of the division.
    const auto frameTime = std::chrono::duration<double>(1.0 / std::max(1.0, _options.targetFrameRate));
    HeapTrim heapTrim;
    auto last = Clock::now();
    while (!input.quitRequested()) {
        const auto started = Clock::now();
        Route(_window.PollEvents());
        if (input.quitRequested()) break;
        if (input.minimized()) {
            // Paused like a phone app in the background: no frames, no sound, little CPU.
            sounds.Update(_host.engine(), _drawer.scene().particles(), true);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Keeps the time spent minimized out of the next frame's delta.
            last = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        // A gap of 2 s reaches the game as 0.25 s, one of 16 ms unchanged.
        const double delta = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, kLongestFrame);
        last = now;

        input.FeedFrame();
        _host.Frame(delta);
        if (_importAsked) ImportBetweenFrames();
        // Fetched only after a possible import, which quits and relaunches the game, so drawing
        // and sound follow the new run.
        Engine* engine = _host.engine();
        _drawer.Draw(engine, _window.DrawableSize(), engine ? static_cast<float>(engine->deltaTime()) : 0.0f);
        sounds.Update(engine, _drawer.scene().particles(), false);
        _window.SwapBuffers();
        heapTrim.AfterFrame(engine ? engine->activeScene() : nullptr);

        const auto spent = Clock::now() - started;
        // A frame that took 4 ms at 60 frames a second sleeps about 12.7 ms; one that ran over
        // goes straight on.
        if (spent < frameTime) std::this_thread::sleep_for(frameTime - spent);
    }
    Debug::Log("Window closed: saving and quitting");
    _host.Quit();
    // Both hooks capture this loop, so they are emptied before it can go away.
    SaveTransfer::ExportHook() = nullptr;
    SaveTransfer::ImportHook() = nullptr;
    audio.Close();
    _input = nullptr;
    return 0;
}

namespace {
constexpr const char* kSaveFile = "strata-save.txt";
}  // namespace

void PlayLoop::InstallSaveTransfer() {
    SaveTransfer::ExportHook() = [this]() -> std::string {
        KeyValueStore* store = _host.store();
        if (!store || _options.dataFolder.empty()) return "There is no save to export: this run keeps nothing";
        const std::string text = SaveText::Export(*store);
        std::string error;
        // The file and the clipboard are tried independently, and either one alone counts as an
        // export.
        const bool written = PrivateFiles::Replace((_options.dataFolder / kSaveFile).string(), text, error);
        const bool copied = SdlClipboard::Set(text);
        if (!written)
            Debug::LogWarning("Save export: cannot write " + (_options.dataFolder / kSaveFile).string() + " (" + error +
                              ")");
        if (written && copied) return "Save exported to strata-save.txt in the data folder and copied";
        if (copied) return "Save copied (strata-save.txt could not be written)";
        if (written) return "Save exported to strata-save.txt in the data folder";
        return "The save could not be exported (" + error + ")";
    };
    // Only raises the flag and returns an empty text; the outcome is told later through Tell.
    // ImportBetweenFrames uses the store without testing it and relies on the check made here.
    SaveTransfer::ImportHook() = [this]() -> std::string {
        if (!_host.store() || _options.dataFolder.empty()) return "There is no save to replace: this run keeps nothing";
        _importAsked = true;
        return {};
    };
}

// A running game holds its state in memory and would write it straight back over the import:
// the game quits (saving), the save is replaced, and the game starts again from it.
void PlayLoop::ImportBetweenFrames() {
    _importAsked = false;
    std::string text, from;
    // The clipboard wins over the file, but only if it parses as a save, so ordinary copied text
    // falls through to the file. This first parse leaves out the game's rules: a save on the
    // clipboard that breaks them is refused below, and the file is not tried instead.
    if (auto clip = SdlClipboard::Get(); clip && SaveText::Parse(*clip).prefs) {
        text = *clip;
        from = "the clipboard";
    } else {
        std::ifstream in(_options.dataFolder / kSaveFile, std::ios::binary);
        if (!in) {
            SaveTransfer::Tell("No save to import: copy a save text, or put strata-save.txt in the data folder");
            return;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        from = kSaveFile;
    }
    // Checked before the game quits, so a refused text leaves the running game as it was.
    if (SaveText::Parsed parsed = SaveText::Parse(text, &SavedGameRules::Rules()); !parsed.prefs) {
        SaveTransfer::Tell(parsed.error);
        return;
    }
    _host.Quit();
    const std::string error = SaveText::Import(*_host.store(), text, &SavedGameRules::Rules());
    _input->Reset();
    // The game starts again whether or not the import worked, and the result is told after that.
    _host.Launch();
    SaveTransfer::Tell(error.empty() ? "Imported the save from " + from + " (the one before is kept as a backup)"
                                     : error);
}

void PlayLoop::Route(const std::vector<WindowEvent>& events) {
    // Done before the events are handed out, so that what the game held is let go before the card
    // starts taking the pointer.
    if (_adTaps.Follow(FrameDrawer::AdOnScreen().showing)) _input->ReleaseAll();
    for (const WindowEvent& e : events) {
        // Events that are not input reach the bridge even while the inspector or the card is up.
        if (!IsInputEvent(e)) {
            _input->Handle(e);
            continue;
        }
        // Both the press and the release of F1 stop here. Only the first press toggles, so holding
        // the key does not make the inspector flicker.
        if (e.key == Key::F1 && (e.type == WindowEventType::KeyDown || e.type == WindowEventType::KeyUp)) {
            if (e.type == WindowEventType::KeyDown && !e.repeat) {
                const bool show = !_drawer.inspectorShown();
                _drawer.ShowInspector(show);
                // The releases of held keys will now go to the inspector, so the game would
                // otherwise keep them pressed.
                if (show) _input->ReleaseAll();
            }
            continue;
        }
        // Tested before the card, so the inspector gets the input when both are on screen.
        if (_drawer.inspectorShown()) {
            if (e.type == WindowEventType::KeyDown) InspectorKey(e);
            else if (e.type != WindowEventType::KeyUp) InspectorPointer(e);
            continue;
        }
        if (_adTaps.shown()) {
            // The card covers the game: keys and the wheel go nowhere.
            _adTaps.Pointer(e, FrameDrawer::AdOnScreen(), glm::vec2(_window.DrawableSize()),
                            FrameDrawer::RunningHouseAds());
            continue;
        }
        _input->Handle(e);
    }
}

void PlayLoop::InspectorKey(const WindowEvent& e) {
    InspectorModel& model = _drawer.inspector();
    // A page is as many rows as the tree pane has at the current window size.
    const int page = InspectorView::Layout(glm::vec2(_window.DrawableSize())).treeRows;
    const std::optional<KeyCode> key = SdlInputBridge::ToKeyCode(e);
    if (!key) return;
    switch (*key) {
        case KeyCode::UpArrow: model.MoveSelection(-1); break;
        case KeyCode::DownArrow: model.MoveSelection(1); break;
        case KeyCode::PageUp: model.MoveSelection(-page); break;
        case KeyCode::PageDown: model.MoveSelection(page); break;
        case KeyCode::RightArrow: model.ExpandSelected(); break;
        case KeyCode::LeftArrow: model.CollapseSelected(); break;
        case KeyCode::Escape:
            // Leaves without the refresh below, as nothing is left to show.
            if (!e.repeat) _drawer.ShowInspector(false);
            return;
        default: return;
    }
    _drawer.RefreshInspector(_host.engine());
}

void PlayLoop::InspectorPointer(const WindowEvent& e) {
    InspectorModel& model = _drawer.inspector();
    const glm::vec2 screen(_window.DrawableSize());
    const InspectorLayout layout = InspectorView::Layout(screen);
    if (e.type == WindowEventType::Pinch) {
        // One notch moves three rows; wheel up (zoom in) goes up the list.
        const int rows = static_cast<int>(std::lround(-e.pinch * 3.0f));
        if (rows == 0) return;
        if (_wheelOnFields) model.ScrollFields(rows, layout.fieldRows);
        else model.MoveSelection(rows);
        _drawer.RefreshInspector(_host.engine());
        return;
    }
    if (e.type != WindowEventType::PointerDown) return;
    const InspectorView::Hit hit = InspectorView::HitTest(model, screen, e.position);
    // Set on every press, so a click anywhere outside the fields gives the wheel back to the tree.
    _wheelOnFields = hit.spot == InspectorView::Spot::Fields;
    if (hit.spot == InspectorView::Spot::Arrow) model.Toggle(hit.row);
    else if (hit.spot == InspectorView::Spot::Row) model.Select(hit.row);
    else return;
    _drawer.RefreshInspector(_host.engine());
}

}  // namespace strata
