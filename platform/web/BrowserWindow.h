#pragma once
// The page's canvas as the game's window: a WebGL 2 context on it, its drawing buffer kept at
// its CSS size times devicePixelRatio, and the browser's events as the desktop's WindowEvents
// (so the same input bridge feeds the engine): touches keep fingers of their own (from 1), the
// mouse is finger 0, the wheel or a trackpad pinch zooms, keys, the page hidden or shown (pause
// and resume), window focus. Leaving the page (pagehide) calls onPageHide at once, since no
// frame may follow it; coming back from the browser's page cache calls onPageShow.
#include "platform/portable/WindowEvent.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace strata {

class BrowserWindow {
public:
    // "#canvas"
    explicit BrowserWindow(std::string canvas);
    ~BrowserWindow();
    BrowserWindow(const BrowserWindow&) = delete;
    BrowserWindow& operator=(const BrowserWindow&) = delete;

    // Creates the WebGL 2 context and installs the event handlers; false (logged) without WebGL 2.
    bool Open();
    // Follows the canvas's CSS size (a Resized event when it changed), then hands over what came.
    std::vector<WindowEvent> PollEvents();
    glm::ivec2 DrawableSize() const { return _size; }
    bool hidden() const { return _hidden; }

    std::function<void()> onPageHide;
    std::function<void()> onPageShow;
    // Set: every event goes here the moment the browser reports it (a hidden page runs no more
    // frames, so its pause cannot wait for one). Unset: events wait for PollEvents.
    std::function<void(const WindowEvent&)> onEvent;

    // For the page's handlers.
    void OnTouch(int type, int count, const long* ids, const long* xs, const long* ys, const int* changed);
    void OnMouse(int type, int button, long x, long y);
    void OnWheel(double deltaY, unsigned long mode, bool ctrl);
    bool OnKey(bool down, bool repeat, const char* key);
    void OnVisibility(bool hidden);
    void OnFocus(bool focused);

private:
    // Also notes where the canvas sits in the client area.
    glm::ivec2 MeasureCanvas(float& scale);
    // A point of the client area (CSS pixels) in framebuffer pixels from the canvas's top left.
    glm::vec2 ToFramebuffer(long x, long y) const {
        return (glm::vec2(static_cast<float>(x), static_cast<float>(y)) - _origin) * _scale;
    }
    int FingerFor(long id, bool allocate);
    void Dispatch(const WindowEvent& e);

    std::string _canvas;
    int _context = 0;
    glm::ivec2 _size{0};
    float _scale = 1.0f;      // framebuffer pixels per CSS pixel
    glm::vec2 _origin{0.0f};  // the canvas's top left in the client area, CSS pixels
    bool _hidden = false;
    bool _mouseDown = false;
    std::map<long, int> _fingers;  // browser touch id -> finger
    std::map<int, glm::vec2> _lastAt;
    std::vector<WindowEvent> _events;
};

}  // namespace strata
