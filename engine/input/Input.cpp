/*
 * Answers input queries from the current engine's snapshot, which InputState brings up to date on
 * the first query of a frame. Screen size comes from Screen and needs no engine.
 */
#include "engine/input/Input.h"

#include "engine/input/InputState.h"
#include "engine/input/Screen.h"

namespace strata {

namespace {
const InputState::Snapshot& Now() {
    // Without an engine the queries read this empty snapshot, so they report no touches, keys or
    // buttons instead of failing.
    static const InputState::Snapshot none;
    return Engine::HasCurrent() ? InputState::Current().Now() : none;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(Now().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = Now().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
    return touches[static_cast<std::size_t>(index)];
}

// Refers to the live snapshot, whose contents are replaced as frames advance; copy the list to
// keep it longer.
const std::vector<Touch>& Input::touches() { return Now().touches; }

Vector2 Input::mousePosition() { return Now().mousePosition; }
bool Input::mousePresent() { return Now().mousePresent; }
bool Input::GetMouseButton(int button) { return button == 0 && Now().mouseHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Now().mouseDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Now().mouseUp; }
Vector2 Input::mouseScrollDelta() { return Now().scrollDelta; }

bool Input::GetKey(KeyCode key) { return Now().keysHeld.count(key) > 0; }
bool Input::GetKeyDown(KeyCode key) { return Now().keysDown.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return Now().keysUp.count(key) > 0; }

int Input::screenWidth() { return Screen::width(); }
int Input::screenHeight() { return Screen::height(); }

}  // namespace strata
