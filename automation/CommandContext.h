#pragma once
// What every command of the driver works on: the app it drives, the wall clock and store that
// outlive a run, the log, and the frame loop on virtual real time.
#include "automation/DrivenApp.h"
#include "automation/PathResolver.h"
#include "engine/log/Debug.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/WallClock.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace strata {

using StoreOpener = std::function<std::unique_ptr<KeyValueStore>()>;

class CommandContext {
public:
    // Without an opener the device keeps one in-memory store for the whole process.
    CommandContext(DrivenApp& app, ManualWallClock& clock, std::shared_ptr<RingSink> log, StoreOpener openStore);
    ~CommandContext();
    CommandContext(const CommandContext&) = delete;
    CommandContext& operator=(const CommandContext&) = delete;

    DrivenApp& app() { return _app; }
    ManualWallClock& clock() { return _clock; }
    RingSink& log() { return *_log; }
    KeyValueStore& store() { return *_store; }
    ScreenSize screen() const;

    // As a fresh process finds it: a database is opened anew, the memory store drops unsaved writes.
    void PrepareStoreForLaunch();
    // Throws CommandError when no app is running.
    Engine& RequireEngine();
    PathResolver Paths();

    // A live app runs its own frames in real time; `refusal` is the answer to commands that
    // would step time. Empty: the driver steps every frame.
    void SetLive(std::string refusal) { _liveRefusal = std::move(refusal); }
    bool live() const { return !_liveRefusal.empty(); }
    // Throws CommandError with the refusal when the app runs live.
    void RequireDriverTime() const;

    // Frames run at this many per second of virtual real time.
    void SetFrameRate(double framesPerSecond);
    double frameRate() const { return _frameRate; }
    // One frame: the wall clock moves on by the frame's real time, then the app runs it.
    void StepFrame();

private:
    DrivenApp& _app;
    ManualWallClock& _clock;
    std::shared_ptr<RingSink> _log;
    StoreOpener _openStore;
    std::unique_ptr<KeyValueStore> _store;
    double _frameRate = 30.0;
    // Real time is counted in frames so the clock, moved in whole ticks, never drifts from it.
    long long _framesAtRate = 0;
    std::int64_t _ticksMoved = 0;
    std::string _liveRefusal;
};

}  // namespace strata
