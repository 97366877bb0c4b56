#pragma once
// Turns the fingers of each frame into presses, clicks and drags of the UI: a finger that goes
// down on a control and comes up on the same control clicks it, if it still accepts presses;
// moving past the drag threshold turns the press into a drag of the scroll view or slider
// under it (and the click is off). Anything drawn over a control takes the press instead.
// The game asks it whether a finger is over the UI.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

#include <map>
#include <optional>
#include <vector>

namespace strata {

class GameObject;
class Graphic;
class Selectable;

class EventSystem : public Component {
public:
    // The event system that handles input: the first enabled one.
    static EventSystem* current;

    int dragThreshold = 10;  // pixels a finger moves before a press becomes a drag

    // Whether that finger (-1: the pointer) lies over any UI graphic that catches presses now.
    bool IsPointerOverGameObject(int fingerId = -1) const;
    // The screen point at the middle of a UI element; nullopt for an object that is not one.
    static std::optional<Vector2> ScreenCenterOf(const GameObject* object);
    // The control a finger is holding down, if any.
    Selectable* PressedBy(int fingerId) const;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    // Drops every reference to a component that is going away.
    void Forget(const Component* component);
    static void Reflect();

private:
    struct Pointer {
        int fingerId = 0;
        Vector2 pressPosition{0, 0};
        Vector2 position{0, 0};
        Selectable* press = nullptr;
        Component* dragComponent = nullptr;
        DragHandler* drag = nullptr;
        bool dragging = false;
    };
    void Press(const PointerEvent& e);
    void Move(Pointer& p, const PointerEvent& e);
    void Release(int fingerId, const PointerEvent& e, bool click);

    std::map<int, Pointer> _pointers;
};

}  // namespace strata
