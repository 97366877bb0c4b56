/*
 * Owns one SDL window with its OpenGL ES 3.0 context and turns SDL's event queue into WindowEvent
 * values. Open creates both, and Close releases them and forgets pressed pointers; the destructor
 * and a failed context creation go through Close too. PollEvents drains the queue through
 * Translate, which converts positions to framebuffer pixels. The held mouse button, the finger ids
 * and the last positions persist between polls, because deltas are worked out from them.
 */
#include "platform/sdl/SdlWindow.h"

#include "engine/log/Debug.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <GLES3/gl3.h>

namespace strata {
namespace {

// Key codes ignore the shift state, so on layouts where plus is shift and equals, the press
// arrives as SDLK_EQUALS; it counts as Plus for that reason. SDLK_AC_BACK, the Android back
// button, acts as Escape. Other keys become Unknown and are told apart by the event's keyCode.
Key MapKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_F1: return Key::F1;
        case SDLK_F11: return Key::F11;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS: return Key::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: return Key::Minus;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return Key::Unknown;
    }
}

// True for trackpads and the like, whose finger positions lie on the pad and not on the window.
// Translate drops their finger events and takes only their pinch gesture.
bool IndirectTouch(SDL_TouchID device) {
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
    return type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

}  // namespace

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(const WindowOptions& options) {
    if (_window) return true;
    // SDL_MAIN_HANDLED keeps SDL from replacing main, so SDL has to be told that the program did
    // its own setup before any subsystem starts.
    SDL_SetMainReady();
    // Mouse and touch stay apart: the mouse is finger 0, touches have their own ids.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Keeps SDL from asking an X11 window manager to switch off compositing for this window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("Window: no display available (") + SDL_GetError() + ")");
        return false;
    }
    // SDL reads these attributes while creating the window and the context, so they have to be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The 3D scene has a depth buffer of its own offscreen; what lands in the window (the scene's
    // picture stretched over it, then the UI) draws without one, so the window asks for none:
    // a software rasteriser would keep a window-sized depth buffer nobody reads.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!_window) {
        Debug::LogError(std::string("Window: cannot be created (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_SetWindowMinimumSize(_window, 180, 320);
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        Debug::LogError(std::string("Window: no OpenGL ES 3.0 context (") + SDL_GetError() + ")");
        // The window already exists here, so Close destroys it and quits the subsystems, leaving
        // the object ready for another Open.
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
    if (options.vsync) {
        // -1 asks for adaptive sync, where a late frame is shown at once and does not wait for the
        // next refresh. Drivers without it return an error, and plain vsync is used. The interval
        // applies to the current context, so this follows SDL_GL_MakeCurrent.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    Debug::Log("Window: " + GlVersion());
    return true;
}

void SdlWindow::Close() {
    // The context goes before the window it was made for. The subsystems are quit only along with
    // a window, which matches the one successful init in Open and makes a second Close do nothing.
    if (_context) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
        _context = nullptr;
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    _fingers.clear();
    _fingerLast.clear();
    _mouseDown = false;
}

std::string SdlWindow::GlVersion() const {
    if (!_context) return "no context";
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + ", " + (renderer ? renderer : "?");
}

glm::ivec2 SdlWindow::DrawableSize() const {
    int w = 0, h = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::WindowSize() const {
    int w = 0, h = 0;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

// Framebuffer pixels per window point, taken from the widths: 1080 pixels across 540 points gives
// 2. With no window the width is 0, and the ratio falls back to 1 to avoid the division.
float SdlWindow::PixelRatio() const {
    const glm::ivec2 points = WindowSize();
    return points.x > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(points.x) : 1.0f;
}

void SdlWindow::SetFullscreen(bool on) {
    if (_window) SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::IsFullscreen() const {
    return _window && (SDL_GetWindowFlags(_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::SetTitle(const std::string& title) {
    if (_window) SDL_SetWindowTitle(_window, title.c_str());
}

void SdlWindow::SwapBuffers() {
    if (_window) SDL_GL_SwapWindow(_window);
}

glm::vec2 SdlWindow::FromWindowPoints(float x, float y) const { return glm::vec2(x, y) * PixelRatio(); }

// Maps SDL's finger id to a small id that stays the same while the finger is down. Only a press
// may create one; a move or release of an unknown finger gets -1, and Translate drops it.
int SdlWindow::FingerFor(long long sdlFinger, bool create) {
    if (auto it = _fingers.find(sdlFinger); it != _fingers.end()) return it->second;
    if (!create) return -1;
    // The lowest free id, so a lone touch is always finger 1.
    auto used = [&](int id) {
        for (const auto& [key, value] : _fingers)
            if (value == id) return true;
        return false;
    };
    // Counting starts at 1 because 0 is the mouse. With fingers 1 and 2 down, lifting the first
    // frees 1, so the next touch becomes 1 while the other stays 2.
    int id = 1;
    while (used(id)) ++id;
    _fingers[sdlFinger] = id;
    return id;
}

std::vector<WindowEvent> SdlWindow::PollEvents() {
    std::vector<WindowEvent> out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
    return out;
}

void SdlWindow::Translate(const SDL_Event& e, std::vector<WindowEvent>& out) {
    WindowEvent ev;
    switch (e.type) {
        case SDL_QUIT:
            // Quit requests that follow each other directly in one poll collapse into a single
            // event.
            if (out.empty() || out.back().type != WindowEventType::CloseRequested) {
                ev.type = WindowEventType::CloseRequested;
                out.push_back(ev);
            }
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            ev.type = WindowEventType::Minimized;
            out.push_back(ev);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            ev.type = WindowEventType::Restored;
            out.push_back(ev);
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    ev.type = WindowEventType::Resized;
                    // The event itself carries window points, so the size in pixels is asked for
                    // afresh.
                    ev.size = DrawableSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED: ev.type = WindowEventType::Minimized; break;
                case SDL_WINDOWEVENT_RESTORED: ev.type = WindowEventType::Restored; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: ev.type = WindowEventType::FocusGained; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: ev.type = WindowEventType::FocusLost; break;
                default: return;
            }
            out.push_back(ev);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::PointerDown : WindowEventType::PointerUp;
            ev.position = FromWindowPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // A release carries the movement since the last report, so the deltas of a drag add up
            // to its whole path. A press starts from zero, since hovering moves are not tracked
            // and the last position may be old.
            ev.delta = e.type == SDL_MOUSEBUTTONUP ? ev.position - _mouseLast : glm::vec2(0.0f);
            _mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
            _mouseLast = ev.position;
            out.push_back(ev);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) return;
            ev.type = WindowEventType::PointerMove;
            ev.position = FromWindowPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            ev.delta = ev.position - _mouseLast;
            _mouseLast = ev.position;
            out.push_back(ev);
            return;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            ev.type = WindowEventType::Pinch;
            // With natural scrolling SDL marks the wheel as flipped and reverses its sign; undoing
            // that keeps positive as zooming in. A purely sideways scroll has no vertical part and
            // is dropped below.
            ev.pinch = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            if (ev.pinch != 0.0f) out.push_back(ev);
            return;
        case SDL_MULTIGESTURE:
            // Trackpads pinch here; touch screens send their fingers and the game reads the pinch from them.
            if (!IndirectTouch(e.mgesture.touchId) || e.mgesture.dDist == 0.0f) return;
            ev.type = WindowEventType::Pinch;
            // dDist is a change in normalised distance, so a spread of 0.05 becomes one zoom step,
            // the same as a wheel notch.
            ev.pinch = e.mgesture.dDist * 20.0f;
            out.push_back(ev);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (IndirectTouch(e.tfinger.touchId)) return;
            const glm::vec2 size(DrawableSize());
            // Touch positions arrive as fractions of the window, so they scale by the drawable
            // size and not by PixelRatio: 0.5 across 1080 pixels is 540.
            ev.position = glm::vec2(e.tfinger.x, e.tfinger.y) * size;
            ev.touch = true;
            ev.finger = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (ev.finger < 0) return;
            ev.type = e.type == SDL_FINGERDOWN ? WindowEventType::PointerDown
                      : e.type == SDL_FINGERUP ? WindowEventType::PointerUp
                                               : WindowEventType::PointerMove;
            ev.delta = e.type == SDL_FINGERDOWN ? glm::vec2(0.0f) : ev.position - _fingerLast[ev.finger];
            _fingerLast[ev.finger] = ev.position;
            // Forgetting the finger only now lets the release still use its id and last position,
            // and frees the id for the next touch.
            if (e.type == SDL_FINGERUP) {
                _fingers.erase(e.tfinger.fingerId);
                _fingerLast.erase(ev.finger);
            }
            out.push_back(ev);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ev.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
            ev.keyCode = e.key.keysym.sym;
            ev.key = MapKey(e.key.keysym.sym);
            ev.repeat = e.key.repeat != 0;
            // Repeats are skipped because a held F11 would flip the mode back and forth. The key
            // event is still passed on to the caller.
            if (ev.type == WindowEventType::KeyDown && ev.key == Key::F11 && !ev.repeat) ToggleFullscreen();
            out.push_back(ev);
            return;
        default: return;
    }
}

}  // namespace strata
