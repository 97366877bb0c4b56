#pragma once
// What the window reports, as plain data; the integration maps it onto the engine's input model.
// Positions are framebuffer pixels from the top left, the same space the renderer draws in.
#include <glm/glm.hpp>

namespace strata {

enum class WindowEventType {
    PointerDown,  // mouse button or finger pressed
    PointerMove,  // while pressed
    PointerUp,
    Pinch,  // wheel or trackpad pinch
    KeyDown,
    KeyUp,
    Minimized,  // pause
    Restored,   // resume
    FocusGained,
    FocusLost,
    CloseRequested,  // quit (after saving)
    Resized,
};

enum class Key { Unknown, Escape, F1, F11, Space, Enter, Backspace, Plus, Minus, Left, Right, Up, Down };

struct WindowEvent {
    WindowEventType type = WindowEventType::PointerMove;
    int finger = 0;      // 0: the mouse; touches count from 1
    bool touch = false;  // from a touch screen rather than the mouse
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // since this finger's last report
    float pinch = 0.0f;     // zoom steps: one wheel notch is 1, positive zooms in
    Key key = Key::Unknown;
    int keyCode = 0;      // the raw key code, for keys without a name above
    bool repeat = false;  // a held key repeating
    glm::ivec2 size{0};   // Resized: new framebuffer size
};

// Pointers, pinches and keys: what a covering overlay (the ad card, the inspector) takes away
// from the game, as opposed to the window's life (pause, focus, size, close).
inline bool IsInputEvent(const WindowEvent& e) {
    switch (e.type) {
        case WindowEventType::PointerDown:
        case WindowEventType::PointerMove:
        case WindowEventType::PointerUp:
        case WindowEventType::Pinch:
        case WindowEventType::KeyDown:
        case WindowEventType::KeyUp: return true;
        default: return false;
    }
}

}  // namespace strata
