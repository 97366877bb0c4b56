/*
 * Passes the driver's calls on to the host and shows the result in the window. Launch, Quit and
 * Frame each end in Present, which pumps the window, draws, swaps and lets the heap trim count the
 * frame.
 */
#include "apps/strata/WindowedApp.h"

#include "engine/input/Screen.h"

namespace strata {

WindowedApp::WindowedApp(GameHost& host, SdlWindow& window, FrameDrawer& drawer)
    : _host(host), _window(window), _drawer(drawer) {}

void WindowedApp::PumpWindow() {
    // Keeps the window alive and the screen size true; nothing else of the window reaches the game.
    for (const WindowEvent& e : _window.PollEvents())
        if (e.type == WindowEventType::Resized && e.size.x > 0 && e.size.y > 0) Screen::SetSize(e.size.x, e.size.y);
}

void WindowedApp::Launch(const LaunchOptions& options) {
    _host.Launch(options);
    Present(0.0f);
}

void WindowedApp::Quit() {
    _host.Quit();
    // Shows the screen once more after the run has ended, with the particles held.
    Present(0.0f);
}

void WindowedApp::Frame(double realDelta) {
    _host.Frame(realDelta);
    Engine* e = _host.engine();
    // Takes the engine's own delta, so the particles keep the game's pace.
    Present(e ? static_cast<float>(e->deltaTime()) : static_cast<float>(realDelta));
}

void WindowedApp::Present(float deltaTime) {
    PumpWindow();
    _drawer.Draw(_host.engine(), _window.DrawableSize(), deltaTime);
    _window.SwapBuffers();
    ++_framesDrawn;
    _heapTrim.AfterFrame(_host.engine() ? _host.engine()->activeScene() : nullptr);
}

}  // namespace strata
