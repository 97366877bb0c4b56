/*
 * Carries out the commands that start, stop and step the app, send it device events and move the
 * wall clock. Handlers check the app's state and their arguments, then act through CommandContext.
 * Apart from `app`, they first call RequireDriverTime, because a live app keeps its own time.
 * `run` and `run_until` turn seconds into a number of frames and step them one by one, so the
 * clock and the app advance together.
 */
#include "automation/DeviceCommands.h"

#include "automation/LaunchRequest.h"
#include "automation/ValueEncoding.h"
#include "engine/core/Engine.h"

#include <cmath>

namespace strata {

namespace {

using Json = nlohmann::json;

// At 30 fps, 0.05 s is 1.5 frames and gives 2. A product of 1e-9 or less gives 0 frames, even
// though the length is positive.
long long FramesFor(double seconds, double frameRate) {
    // A part of a frame still takes a whole one; the epsilon keeps 1 s at 30 fps at 30 frames.
    return static_cast<long long>(std::ceil(seconds * frameRate - 1e-9));
}

// One command steps at most a day of virtual time, so a mistyped length cannot hold the
// session for hours (a day of play takes seconds to run); longer spans are several commands.
constexpr double kMaxRunSeconds = 86400.0;

// The limit itself is allowed: 86400 s at 30 fps makes 2,592,000 frames.
double RunLength(const CommandArgs& args, const char* key) {
    double seconds = args.PositiveNumber(key);
    if (seconds > kMaxRunSeconds)
        throw CommandError(CommandArgs::Quote(key) +
                           " must be at most 86400 (one day); run longer spans in several commands");
    return seconds;
}

// The device clock holds 0001..9999: a move that would leave it is refused instead of held at the end.
constexpr double kMaxClockSeconds = 3.2e11;

Json Launch(CommandContext& ctx, const CommandArgs& args) {
    ctx.RequireDriverTime();
    if (ctx.app().IsRunning()) throw CommandError("the app is already running: send quit first");
    // Read before anything changes, so options refused here leave the store, clock offset and
    // frame rate as they were.
    LaunchRequest request = LaunchRequest::FromJson(args.ObjectField("options"));
    ctx.PrepareStoreForLaunch();
    ctx.clock().SetOffsetMinutes(request.utcOffsetMinutes);
    // Set ahead of Launch, which already runs the first frame; this also restarts the frame count
    // for the new run.
    ctx.SetFrameRate(request.frameRate);
    ctx.app().Launch(request.app);
    // Looked up only now, since there is no engine between runs; if Launch leaves none, the
    // command fails instead of reading a null scene.
    Engine& engine = ctx.RequireEngine();
    return {{"scene", engine.activeScene()->name}};
}

Json Quit(CommandContext& ctx) {
    ctx.RequireDriverTime();
    if (!ctx.app().IsRunning()) throw CommandError("the app is not running");
    ctx.app().Quit();
    return Json::object();
}

Json Run(CommandContext& ctx, const CommandArgs& args) {
    ctx.RequireDriverTime();
    Engine& engine = ctx.RequireEngine();
    double seconds = RunLength(args, "seconds");
    long long frames = FramesFor(seconds, ctx.frameRate());
    for (long long i = 0; i < frames; ++i) ctx.StepFrame();
    return {{"frames", frames},
            {"time", ValueEncoding::ShortestFloat(static_cast<float>(engine.time()))},
            {"realtime", ValueEncoding::ShortestFloat(static_cast<float>(engine.realtimeSinceStartup()))}};
}

Json RunUntil(CommandContext& ctx, const CommandArgs& args) {
    ctx.RequireDriverTime();
    Engine& engine = ctx.RequireEngine();
    std::string path = args.String("path");
    // Require checks presence only, so null is a valid value to wait for.
    const Json& expected = args.Require("equals");
    double timeout = RunLength(args, "timeout");
    PathResolver paths = ctx.Paths();
    // A value that is not there yet is simply not equal; a path that can never be read is a fault.
    auto met = [&] {
        try {
            return ValueEncoding::Same(paths.Get(path), expected);
        } catch (const PathError& e) {
            // Rethrown so that a malformed path fails at once instead of stepping frames until the
            // timeout.
            if (e.kind() == PathError::Kind::Invalid) throw;
            return false;
        }
    };
    long long limit = FramesFor(timeout, ctx.frameRate());
    long long frames = 0;
    // Tested before the first step: a condition that already holds answers with 0 frames, and an
    // invalid path fails before time has moved.
    bool done = met();
    while (!done && frames < limit) {
        ctx.StepFrame();
        ++frames;
        // Tested after the last allowed step too, so a value reached exactly at the limit counts
        // as met.
        done = met();
    }
    // Running out of time is not an error: the answer is "ok": true with "met": false. "elapsed"
    // counts whole frames, so a timeout of 0.05 s at 30 fps can report 2 frames and about 0.067 s.
    return {{"met", done},
            {"frames", frames},
            {"elapsed", static_cast<double>(frames) / ctx.frameRate()},
            {"realtime", ValueEncoding::ShortestFloat(static_cast<float>(engine.realtimeSinceStartup()))}};
}

// Needs a running app but steps no time, so it is open to live apps as well.
Json App(CommandContext& ctx, const CommandArgs& args) {
    ctx.RequireEngine();
    std::string event = args.String("event");
    DrivenApp& app = ctx.app();
    if (event == "pause") app.Pause();
    else if (event == "resume") app.Resume();
    else if (event == "focus_lost") app.Focus(false);
    else if (event == "focus_gained") app.Focus(true);
    else if (event == "low_memory") app.LowMemory();
    else throw CommandError("\"event\" must be pause, resume, focus_lost, focus_gained or low_memory");
    return Json::object();
}

// Needs no running app, so the clock can be set before a launch. With neither field it only
// reports the time.
Json Clock(CommandContext& ctx, const CommandArgs& args) {
    ctx.RequireDriverTime();
    bool advance = args.Has("advance"), set = args.Has("set");
    if (advance && set) throw CommandError("give either \"advance\" or \"set\", not both");
    if (advance) {
        double seconds = args.Number("advance");
        // A negative length moves the clock back. The limit covers the whole span of 0001..9999,
        // about 3.16e11 s, in either direction.
        if (std::abs(seconds) > kMaxClockSeconds)
            throw CommandError("\"advance\" must be within +-3.2e11 seconds (10,000 years)");
        ctx.clock().Advance(TimeSpan::FromSeconds(seconds));
    } else if (set) {
        std::string text = args.String("set");
        auto when = DateTime::ParseRoundTrip(text);
        if (!when)
            throw CommandError(
                "\"set\" must be a date-time in the form \"O\", such as 2026-01-01T00:00:00.0000000+00:00 (got '" +
                text + "')");
        ctx.clock().Set(*when);
    }
    return {{"now", ctx.clock().Now().ToRoundTrip()}};
}

}  // namespace

// The handlers capture ctx by reference, so it must outlive the table. AutomationDriver declares
// its context before its table, which destroys the table first.
void DeviceCommands::AddTo(CommandTable& table, CommandContext& ctx) {
    table.Add("launch", [&ctx](const CommandArgs& a) { return Launch(ctx, a); });
    table.Add("quit", [&ctx](const CommandArgs&) { return Quit(ctx); });
    table.Add("run", [&ctx](const CommandArgs& a) { return Run(ctx, a); });
    table.Add("run_until", [&ctx](const CommandArgs& a) { return RunUntil(ctx, a); });
    table.Add("app", [&ctx](const CommandArgs& a) { return App(ctx, a); });
    table.Add("clock", [&ctx](const CommandArgs& a) { return Clock(ctx, a); });
}

}  // namespace strata
