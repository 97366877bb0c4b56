/*
 * Gathers window events into a picture of what is held, and cuts that picture into input frames
 * for the engine. Handle updates the mouse, fingers, keys and wheel; Commit copies them into a
 * queued InputFrame and clears what lasts one frame only; FeedFrame commits the rest and passes
 * the queue on. When a second change would hide one not yet committed, the handler calls Commit
 * first. Pause, resume and focus skip the queue and reach the app at once.
 */
#include "apps/client/SdlInputBridge.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/log/Debug.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <exception>

namespace strata {

SdlInputBridge::SdlInputBridge(DrivenApp& app) : _app(app) { SetScreenSize({Screen::width(), Screen::height()}); }

void SdlInputBridge::SetScreenSize(glm::ivec2 framebuffer) {
    if (framebuffer.x < 1 || framebuffer.y < 1) return;  // minimised: keep the last real size
    Screen::SetSize(framebuffer.x, framebuffer.y);
    _screenSize = glm::vec2(framebuffer);
    _screenHeight = _screenSize.y;
}

// Window y runs down and the engine's runs up: on a 1920 high screen, y = 100 becomes 1820.
Vector2 SdlInputBridge::ToScreen(glm::vec2 p) const { return {p.x, _screenHeight - p.y}; }

void SdlInputBridge::Handle(const WindowEvent& e) {
    switch (e.type) {
        case WindowEventType::PointerDown:
        case WindowEventType::PointerMove:
        case WindowEventType::PointerUp: OnPointer(e); return;
        case WindowEventType::Pinch:
            // Turns add up until the next Commit, so several between two frames make one larger
            // pinch.
            _wheel += e.pinch;
            _dirty = true;
            return;
        case WindowEventType::KeyDown:
        case WindowEventType::KeyUp: OnKey(e); return;
        case WindowEventType::Minimized:
            // The flag pairs the calls: a repeated minimise event does not pause twice, and a
            // restore without a minimise does not resume.
            if (!_minimized) {
                _minimized = true;
                _app.Pause();
            }
            return;
        case WindowEventType::Restored:
            if (_minimized) {
                _minimized = false;
                _app.Resume();
            }
            return;
        case WindowEventType::FocusGained: _app.Focus(true); return;
        case WindowEventType::FocusLost:
            // Buttons, fingers and keys let go while the window is away would stay held.
            ReleaseAll();
            _app.Focus(false);
            return;
        case WindowEventType::CloseRequested: _quit = true; return;
        case WindowEventType::Resized: SetScreenSize(e.size); return;
    }
}

void SdlInputBridge::OnPointer(const WindowEvent& e) {
    const Vector2 at = ToScreen(e.position);
    _dirty = true;
    if (!e.touch) {
        if (!_mouse) _mouse = MouseSample{};
        if (e.type != WindowEventType::PointerMove) {
            const bool down = e.type == WindowEventType::PointerDown;
            // A button event that changes nothing is dropped, such as the release that arrives
            // after ReleaseAll or Reset already let go.
            if (_mouse->leftButton == down) return;
            // The button already changed since the last frame: that change gets a frame of its own.
            if (_mouseEdge) Commit();
            // For a quick click, the press sets the edge, the release commits a frame with the
            // button down, and FeedFrame then commits the one with it up.
            _mouse->leftButton = down;
            _mouseEdge = true;
        }
        _mouse->position = at;
        return;
    }
    auto it = _fingers.find(e.finger);
    switch (e.type) {
        case WindowEventType::PointerDown:
            if (it != _fingers.end()) Commit();  // lifted and put down again between two frames
            // After the Commit above, the lifted finger has been sent and erased; otherwise this
            // new touch would overwrite a lift the game never saw.
            _fingers[e.finger] = Touch{e.finger, at, {0, 0}, TouchPhase::Began};
            return;
        case WindowEventType::PointerMove:
            if (it == _fingers.end() || it->second.phase == TouchPhase::Ended) return;
            it->second.position = at;
            // A finger that moves before its first frame stays Began, at the new position, or the
            // game would get a move without a start.
            if (it->second.phase != TouchPhase::Began) it->second.phase = TouchPhase::Moved;
            return;
        default:
            if (it == _fingers.end()) return;
            if (it->second.phase == TouchPhase::Began) {
                Commit();  // the game sees the finger down before it sees it lift
                // The Commit kept this finger and made it Stationary, so it is still found and can
                // now end in a frame of its own.
                it = _fingers.find(e.finger);
            }
            it->second.position = at;
            it->second.phase = TouchPhase::Ended;
            return;
    }
}

// The platform's own key names are tried first, then the raw SDL codes for keys that have none.
// Number row and keypad digits give the same key, and a key in neither list is ignored.
std::optional<KeyCode> SdlInputBridge::ToKeyCode(const WindowEvent& e) {
    switch (e.key) {
        case Key::Escape: return KeyCode::Escape;
        case Key::F1: return KeyCode::F1;
        case Key::F11: return KeyCode::F11;
        case Key::Space: return KeyCode::Space;
        case Key::Enter: return KeyCode::Return;
        case Key::Backspace: return KeyCode::Backspace;
        case Key::Plus: return KeyCode::Plus;
        case Key::Minus: return KeyCode::Minus;
        case Key::Left: return KeyCode::LeftArrow;
        case Key::Right: return KeyCode::RightArrow;
        case Key::Up: return KeyCode::UpArrow;
        case Key::Down: return KeyCode::DownArrow;
        case Key::Unknown: break;
    }
    switch (e.keyCode) {
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_F2: return KeyCode::F2;
        case SDLK_F3: return KeyCode::F3;
        case SDLK_F4: return KeyCode::F4;
        case SDLK_F5: return KeyCode::F5;
        case SDLK_F6: return KeyCode::F6;
        case SDLK_F7: return KeyCode::F7;
        case SDLK_F8: return KeyCode::F8;
        case SDLK_F9: return KeyCode::F9;
        case SDLK_F10: return KeyCode::F10;
        case SDLK_F12: return KeyCode::F12;
        case SDLK_1:
        case SDLK_KP_1: return KeyCode::Alpha1;
        case SDLK_2:
        case SDLK_KP_2: return KeyCode::Alpha2;
        case SDLK_3:
        case SDLK_KP_3: return KeyCode::Alpha3;
        case SDLK_s: return KeyCode::S;
        case SDLK_m: return KeyCode::M;
        default: return std::nullopt;
    }
}

void SdlInputBridge::OnKey(const WindowEvent& e) {
    const std::optional<KeyCode> key = ToKeyCode(e);
    if (!key) return;
    if (e.type == WindowEventType::KeyDown) {
        if (e.repeat || _held.count(*key)) return;
        _held.insert(*key);
        _keysDown.push_back(*key);
        _dirty = true;
        // Runs during the event, before the queued key press reaches the engine.
        if (*key == KeyCode::Escape && _app.engine()) CloseTopPanel(*_app.engine());
        return;
    }
    // The press may have been forgotten by ReleaseAll or Reset, in which case the lift is already
    // dealt with.
    if (!_held.count(*key)) return;
    // Pressed and let go between two frames: the press gets its own frame.
    if (std::find(_keysDown.begin(), _keysDown.end(), *key) != _keysDown.end()) Commit();
    _held.erase(*key);
    _dirty = true;
}

// Held state carries over to the next frame, while key presses, the wheel and ended touches appear
// in exactly one.
void SdlInputBridge::Commit() {
    InputFrame frame;
    for (const auto& [id, touch] : _fingers) frame.touches.push_back(touch);
    if (_mouse) frame.mouse = *_mouse;
    _pinchShown = false;
    if (_wheel != 0.0f) {
        // The pinch is centred on the pointer, or on the middle of the screen if no mouse has been
        // used.
        const Vector2 centre = _mouse ? _mouse->position : Vector2(_screenSize.x * 0.5f, _screenSize.y * 0.5f);
        WheelPinchOptions options;
        options.firstFingerId = kPinchFirstFinger;
        // These fingers go into the frame but not into _fingers, so the next frame lacks them,
        // which is how they lift.
        for (const Touch& t : WheelPinch(centre, _wheel, options)) frame.touches.push_back(t);
        if (frame.mouse) frame.mouse->scrollDelta = {0.0f, _wheel};
        _pinchShown = true;
        _wheel = 0.0f;
    }
    frame.keysDown = std::move(_keysDown);
    frame.keysHeld.assign(_held.begin(), _held.end());
    _frames.push_back(std::move(frame));

    // A moved-from vector has no promised content, so it is emptied explicitly.
    _keysDown.clear();
    _mouseEdge = false;
    // The lift is now in the queued frame. Fingers that remain count as still until another move
    // arrives.
    std::erase_if(_fingers, [](const auto& entry) { return entry.second.phase == TouchPhase::Ended; });
    for (auto& [id, touch] : _fingers) touch.phase = TouchPhase::Stationary;
}

void SdlInputBridge::FeedFrame() {
    // After a pinch, one more frame is committed even if nothing happened, so the pinch fingers go
    // away. Otherwise a quiet frame queues nothing.
    if (_dirty || _pinchShown) Commit();
    _dirty = false;
    if (!_app.engine()) {
        // With no engine the frames are dropped, so a run that starts later does not receive old
        // input.
        _frames.clear();
        return;
    }
    for (InputFrame& frame : _frames) InputFeed::Feed(std::move(frame));
    _frames.clear();
}

void SdlInputBridge::ReleaseAll() {
    // Whatever changed since the last frame gets that frame first, so nothing is skipped.
    bool pending = _mouseEdge || !_keysDown.empty();
    for (const auto& [id, touch] : _fingers)
        pending = pending || touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Ended;
    if (pending) Commit();
    if (_mouse && _mouse->leftButton) {
        _mouse->leftButton = false;
        // Marks the release as a change, so a press that comes before the next frame commits it
        // first.
        _mouseEdge = true;
    }
    for (auto& [id, touch] : _fingers) touch.phase = TouchPhase::Ended;
    _held.clear();
    _dirty = true;
}

// Unlike ReleaseAll, this sends no releases: the state just goes. The mouse keeps its position and
// only loses its button.
void SdlInputBridge::Reset() {
    _frames.clear();
    _fingers.clear();
    _keysDown.clear();
    _held.clear();
    if (_mouse) _mouse->leftButton = false;
    _mouseEdge = false;
    _wheel = 0.0f;
    _dirty = false;
    _pinchShown = false;
    if (_app.engine()) InputFeed::Clear();
}

bool SdlInputBridge::CloseTopPanel(Engine& engine) {
    Component* screen = nullptr;
    engine.ForEachComponent(
        [&](Component& c) {
            const TypeInfo* type = c.typeInfo();
            // Matched by registered type name, which spares this code the game's header. The first
            // active match wins.
            if (!screen && type && type->IsA("GamePlayGui") && c.isActiveAndEnabled()) screen = &c;
        },
        false);
    if (!screen) return false;
    const OperationInfo* op = screen->typeInfo()->FindOperation("CloseTopPanel", 0);
    if (!op) return false;
    try {
        op->call(*screen, Json::array());
    } catch (const std::exception& ex) {
        // An exception from the game's operation stops here and counts as "not closed", so it does
        // not escape through the event handling.
        Debug::LogError(std::string("CloseTopPanel failed: ") + ex.what());
        return false;
    }
    return true;
}

}  // namespace strata
