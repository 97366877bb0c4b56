#pragma once
// Turns what the client's window reports into the engine's input and the app's events: the mouse
// is the pointer (and finger 0 while held), touches keep their own fingers, a wheel turn or a
// trackpad pinch becomes a two-finger pinch, keys reach the input model, Escape closes the top
// panel, minimise and restore pause and resume, focus changes are focus events, and closing the
// window asks the app to quit (it saves on the way out).
//
// Input is gathered between frames and handed over before each one. A press and a release that
// fall between the same two frames become two frames of input, so a quick click is never lost.
#include "automation/DrivenApp.h"
#include "engine/input/InputFrame.h"
#include "engine/input/WheelPinch.h"
#include "platform/portable/WindowEvent.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace strata {

class Engine;

class SdlInputBridge {
public:
    explicit SdlInputBridge(DrivenApp& app);

    // Application events go to the app at once; input waits for FeedFrame.
    void Handle(const WindowEvent& event);
    void Handle(const std::vector<WindowEvent>& events) {
        for (const WindowEvent& e : events) Handle(e);
    }
    // Call before each frame of the app: queues the gathered input in the running engine.
    void FeedFrame();
    // The framebuffer size becomes the engine's screen size; positions flip to a bottom-left origin.
    void SetScreenSize(glm::ivec2 framebuffer);
    // Drops everything held and queued (a new run).
    void Reset();
    // Lets go of every button, finger and key in the next frame, as the game would see it (focus gone).
    void ReleaseAll();

    bool quitRequested() const { return _quit; }
    bool minimized() const { return _minimized; }
    // The input frames waiting for FeedFrame (for tests).
    const std::vector<InputFrame>& pending() const { return _frames; }

    // Calls "CloseTopPanel" on the game's screen controller (a GamePlayGui) when it has one.
    static bool CloseTopPanel(Engine& engine);
    static std::optional<KeyCode> ToKeyCode(const WindowEvent& event);

    // Pinch fingers are numbered apart from real touches.
    static constexpr int kPinchFirstFinger = 20;

private:
    void OnPointer(const WindowEvent& e);
    void OnKey(const WindowEvent& e);
    void Commit();
    Vector2 ToScreen(glm::vec2 framebufferPoint) const;

    DrivenApp& _app;
    float _screenHeight = 1920.0f;
    glm::vec2 _screenSize{1080.0f, 1920.0f};

    // What is held now, and what changed since the last committed frame.
    std::optional<MouseSample> _mouse;  // set once the mouse was used
    bool _mouseEdge = false;
    std::map<int, Touch> _fingers;
    std::vector<KeyCode> _keysDown;
    std::set<KeyCode> _held;
    float _wheel = 0.0f;
    bool _dirty = false;
    bool _pinchShown = false;  // the last frame held pinch fingers: the next one must lift them

    std::vector<InputFrame> _frames;
    bool _quit = false;
    bool _minimized = false;
};

}  // namespace strata
