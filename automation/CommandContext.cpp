/*
 * Owns the store and keeps the frame count that moves the wall clock. The app only gets a raw
 * pointer to the store, so it is detached before a store is destroyed and given the new one
 * afterwards.
 */
#include "automation/CommandContext.h"

#include "automation/CommandError.h"
#include "engine/input/Screen.h"

#include <cmath>

namespace strata {

CommandContext::CommandContext(DrivenApp& app, ManualWallClock& clock, std::shared_ptr<RingSink> log,
                               StoreOpener openStore)
    : _app(app), _clock(clock), _log(std::move(log)), _openStore(std::move(openStore)) {
    if (!_log) _log = std::make_shared<RingSink>();
    // A headless device has a portrait phone screen.
    Screen::ResetToDefault();
    _store = _openStore ? _openStore() : nullptr;
    if (!_store) _store = std::make_unique<MemoryStore>();
    _app.SetStore(_store.get());
}

CommandContext::~CommandContext() {
    // Quitting saves the store, so it has to come before the store is taken away.
    if (_app.IsRunning()) _app.Quit();
    _app.SetStore(nullptr);
}

void CommandContext::PrepareStoreForLaunch() {
    if (_openStore) {
        // The old store is closed before the opener runs, so the same database is not open twice.
        _app.SetStore(nullptr);
        _store.reset();
        _store = _openStore();
        if (!_store) _store = std::make_unique<MemoryStore>();
    } else {
        _store->Reload();
    }
    _app.SetStore(_store.get());
}

Engine& CommandContext::RequireEngine() {
    Engine* e = _app.engine();
    if (!e) throw CommandError("the app is not running: send launch first");
    return *e;
}

void CommandContext::RequireDriverTime() const {
    if (live()) throw CommandError(_liveRefusal);
}

PathResolver CommandContext::Paths() { return PathResolver(RequireEngine(), screen(), _app.settings()); }

ScreenSize CommandContext::screen() const { return {Screen::width(), Screen::height()}; }

// The counts restart because StepFrame derives its target from the current rate: 300 frames
// counted at 30 fps are 10 s, but at 60 fps they would read as 5 s and pull the clock back.
void CommandContext::SetFrameRate(double framesPerSecond) {
    _frameRate = framesPerSecond;
    _framesAtRate = 0;
    _ticksMoved = 0;
}

void CommandContext::StepFrame() {
    ++_framesAtRate;
    // Rounds the total, not the single frame. If a second had 100 ticks, 30 fps would give targets
    // 3, 7, 10 and so steps of 3, 4, 3, with no error building up.
    auto target = static_cast<std::int64_t>(
        std::llround(static_cast<double>(_framesAtRate) * TimeSpan::kTicksPerSecond / _frameRate));
    // Only the difference is added, so a jump made by the `clock` command is kept.
    _clock.Advance(TimeSpan::FromTicks(target - _ticksMoved));
    _ticksMoved = target;
    _app.Frame(1.0 / _frameRate);
    // A frame the engine holds (a world placed a slice at a time) is finished by further calls
    // that take no time: the driver's frame is the whole of it.
    for (Engine* engine = _app.engine(); engine && engine->frameHeld(); engine = _app.engine())
        _app.Frame(1.0 / _frameRate);
}

}  // namespace strata
