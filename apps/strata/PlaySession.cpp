/*
 * Plays the game in real time from launch to quit. In each pass the window's events go to the
 * input bridge, the bridge feeds the host, the host runs one frame, and that frame is drawn, heard
 * and shown before the loop sleeps out the time left. The bridge and the audio live on Run's
 * stack, so the session object itself holds only references and options.
 */
#include "apps/strata/PlaySession.h"

#include "apps/strata/GameAudio.h"
#include "engine/log/Debug.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInputBridge.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace strata {

namespace {
using Clock = std::chrono::steady_clock;
// Longer gaps (a debugger stop, a dragged window) count as this much, as a phone would see it.
constexpr double kLongestFrame = 0.25;
}  // namespace

PlaySession::PlaySession(GameHost& host, SdlWindow& window, FrameDrawer& drawer, PlaySessionOptions options)
    : _host(host), _window(window), _drawer(drawer), _options(options) {}

int PlaySession::Run() {
    SdlInputBridge input(_host);
    input.SetScreenSize(_window.DrawableSize());

    SdlAudio audio;
    GameAudio sounds(audio);
    if (_options.sound && audio.Open()) sounds.StartMusic();

    _host.Launch();
    // A rate below 1 is raised to 1, so a frame never waits longer than a second.
    const auto frameTime = std::chrono::duration<double>(1.0 / std::max(1.0, _options.targetFrameRate));
    auto last = Clock::now();
    while (!input.quitRequested()) {
        const auto started = Clock::now();
        input.Handle(_window.PollEvents());
        if (input.quitRequested()) break;
        if (input.minimized()) {
            // Paused like a phone app in the background: no frames, no sound, little CPU.
            sounds.Update(_host.engine(), _drawer.scene().particles(), true);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Without this the whole time spent minimized would count towards the next frame, up
            // to the cap.
            last = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        const double delta = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, kLongestFrame);
        last = now;

        input.FeedFrame();
        _host.Frame(delta);
        // Null when no run is going; the particles then get a step of 0.
        Engine* engine = _host.engine();
        _drawer.Draw(engine, _window.DrawableSize(), engine ? static_cast<float>(engine->deltaTime()) : 0.0f);
        sounds.Update(engine, _drawer.scene().particles(), false);
        _window.SwapBuffers();

        const auto spent = Clock::now() - started;
        if (spent < frameTime) std::this_thread::sleep_for(frameTime - spent);
    }
    Debug::Log("Window closed: saving and quitting");
    _host.Quit();
    audio.Close();
    return 0;
}

}  // namespace strata
