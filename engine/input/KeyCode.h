#pragma once
// The keys the game and the desktop client care about.
namespace strata {

enum class KeyCode {
    None,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Plus,
    Minus,
    PageUp,
    PageDown,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    // The desktop's shortcuts: the number row and two letters.
    Alpha1,
    Alpha2,
    Alpha3,
    S,
    M,
};

}  // namespace strata
