#include "game/ui/KeyboardShortcuts.h"

#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRaycaster.h"
#include "game/ui/SoundManager.h"

namespace strata {

namespace {

// The control a press at that graphic goes to: the nearest one on it or above it.
Selectable* ControlOf(Graphic* graphic) {
    for (Transform* t = graphic ? &graphic->gameObject->transform : nullptr; t; t = t->parent())
        if (Selectable* s = t->gameObject()->GetComponent<Selectable>()) return s;
    return nullptr;
}

}  // namespace

void KeyboardShortcuts::Update() {
    // Most frames have no key going down at all: one look at the frame's input, not five.
    if (!Engine::HasCurrent() || InputState::Current().Now().keysDown.empty()) return;
    if (Input::GetKeyDown(KeyCode::Alpha1)) Tap(earningButton);
    if (Input::GetKeyDown(KeyCode::Alpha2)) Tap(speedButton);
    if (Input::GetKeyDown(KeyCode::Alpha3)) Tap(hiringButton);
    if (Input::GetKeyDown(KeyCode::S)) Tap(shopButton);
    if (Input::GetKeyDown(KeyCode::M)) ToggleMute();
}

bool KeyboardShortcuts::Tap(Selectable* control) {
    if (!control || !control->IsInteractable()) return false;
    const std::optional<Vector2> centre = EventSystem::ScreenCenterOf(control->gameObject);
    if (!centre || ControlOf(UiRaycaster::Raycast(*centre)) != control) return false;
    PointerEvent e;
    e.fingerId = -1;
    e.position = e.pressPosition = *centre;
    control->OnPointerDown(e);
    control->OnPointerUp(e);
    control->OnPointerClick(e);
    return true;
}

void KeyboardShortcuts::ToggleMute() {
    const bool on = SoundManager::IsMusicOn() == 1;
    if (musicToggle) {
        // The toggle shows the stored switch only once the settings have opened; flip from the store.
        musicToggle->SetIsOnWithoutNotify(on);
        musicToggle->SetIsOn(!on);
    }
    // Without its toggle (or a toggle not bound to the switch) the switch still flips.
    if ((SoundManager::IsMusicOn() == 1) == on) {
        SoundManager::IsMusicOn(on ? 0 : 1);
        SoundManager::ApplyMusicVolume();
    }
}

void KeyboardShortcuts::Reflect() {
    Registrar<KeyboardShortcuts>("KeyboardShortcuts")
        .Field("earningButton", &KeyboardShortcuts::earningButton)
        .Field("speedButton", &KeyboardShortcuts::speedButton)
        .Field("hiringButton", &KeyboardShortcuts::hiringButton)
        .Field("shopButton", &KeyboardShortcuts::shopButton)
        .Field("musicToggle", &KeyboardShortcuts::musicToggle)
        .Operation("ToggleMute", &KeyboardShortcuts::ToggleMute);
}

}  // namespace strata
