#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"

#include <algorithm>

namespace strata {

EventSystem* EventSystem::current = nullptr;

namespace {

std::vector<EventSystem*> g_enabled;

// The control that takes a press on `hit`: the nearest one on it or above it. One that does not
// accept presses still takes it, so a disabled button does not pass it on to its panel.
Selectable* SelectableAt(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform : nullptr; t; t = t->parent())
        for (Selectable* s : t->gameObject()->GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

// Unlike SelectableAt, this passes over a handler that does not accept drags and keeps climbing.
// Both pointers name the same object: the Component is what Forget compares, the DragHandler is
// what gets called.
std::pair<Component*, DragHandler*> DragHandlerAt(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform : nullptr; t; t = t->parent())
        for (const auto& owned : t->gameObject()->components()) {
            Component* c = owned.get();
            auto* drag = dynamic_cast<DragHandler*>(c);
            if (drag && c->isActiveAndEnabled() && !c->IsDestroyed() && drag->AcceptsDrag()) return {c, drag};
        }
    return {nullptr, nullptr};
}

GameObject* HitObject(Vector2 screen) {
    Graphic* g = UiRaycaster::Raycast(screen);
    return g ? g->gameObject : nullptr;
}

}  // namespace

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    // Stays empty when no finger has that id, or when there is neither mouse nor touch; the answer
    // is then false without a raycast.
    std::optional<Vector2> at;
    if (fingerId < 0) {
        if (Input::mousePresent()) at = Input::mousePosition();
        else if (Input::touchCount() > 0) at = Input::GetTouch(0).position;
    } else {
        for (const Touch& t : Input::touches())
            if (t.fingerId == fingerId) at = t.position;
    }
    return at && UiRaycaster::Raycast(*at) != nullptr;
}

std::optional<Vector2> EventSystem::ScreenCenterOf(const GameObject* object) {
    if (!object || object->IsDestroyed()) return std::nullopt;
    auto* rt = object->GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas || !canvas->isScreenSpace()) return std::nullopt;
    return rt->screenCenter();
}

Selectable* EventSystem::PressedBy(int fingerId) const {
    auto it = _pointers.find(fingerId);
    // Also nullptr while the finger is down on nothing that accepts presses, or after a drag took
    // the press away.
    return it == _pointers.end() ? nullptr : it->second.press;
}

void EventSystem::OnEnable() {
    g_enabled.push_back(this);
    // The earliest enabled stays current. With A then B enabled, disabling A makes B current, and
    // enabling A again puts it behind B.
    current = g_enabled.front();
}

void EventSystem::OnDisable() {
    std::erase(g_enabled, this);
    current = g_enabled.empty() ? nullptr : g_enabled.front();
    // Fingers held now start over with whoever handles input next.
    std::vector<int> fingers;
    // The ids are copied first because Release erases from the map being walked.
    for (auto& [id, p] : _pointers) fingers.push_back(id);
    for (int id : fingers) {
        PointerEvent e{id, _pointers[id].position, {0, 0}, _pointers[id].pressPosition};
        Release(id, e, false);
    }
}

void EventSystem::Forget(const Component* component) {
    for (auto& [id, p] : _pointers) {
        // Only addresses are compared. The entry itself stays, so the finger is still tracked, but
        // a forgotten drag gets no OnEndDrag.
        if (p.press == component) p.press = nullptr;
        if (p.dragComponent == component) {
            p.dragComponent = nullptr;
            p.drag = nullptr;
            p.dragging = false;
        }
    }
}

void EventSystem::Update() {
    if (current != this) return;
    std::vector<Touch> touches = Input::touches();
    // A finger that left without an end (the platform lost it) lets go without a click.
    std::vector<int> gone;
    for (auto& [id, p] : _pointers)
        if (std::none_of(touches.begin(), touches.end(), [id = id](const Touch& t) { return t.fingerId == id; }))
            gone.push_back(id);
    for (int id : gone) {
        const Pointer& p = _pointers[id];
        Release(id, PointerEvent{id, p.position, {0, 0}, p.pressPosition}, false);
    }
    for (const Touch& t : touches) {
        auto it = _pointers.find(t.fingerId);
        if (t.phase == TouchPhase::Began) {
            if (it != _pointers.end())
                Release(t.fingerId, PointerEvent{t.fingerId, it->second.position, {0, 0}, it->second.pressPosition},
                        false);
            Press(PointerEvent{t.fingerId, t.position, {0, 0}, t.position});
            continue;
        }
        if (it == _pointers.end()) continue;  // went down before anyone was listening
        PointerEvent e{t.fingerId, t.position, t.deltaPosition, it->second.pressPosition};
        Move(it->second, e);
        if (t.phase == TouchPhase::Ended) Release(t.fingerId, e, true);
        else if (t.phase == TouchPhase::Canceled) Release(t.fingerId, e, false);
    }
}

void EventSystem::Press(const PointerEvent& e) {
    Pointer p;
    p.fingerId = e.fingerId;
    p.pressPosition = p.position = e.position;
    GameObject* hit = HitObject(e.position);
    Selectable* s = SelectableAt(hit);
    // A control that is not interactable leaves press null, but the drag search below still runs,
    // so a list can be dragged by a disabled button.
    if (s && s->IsInteractable()) p.press = s;
    auto [component, drag] = DragHandlerAt(hit);
    p.dragComponent = component;
    p.drag = drag;
    _pointers[e.fingerId] = p;
    // The callbacks may change the UI (and through it this list); the entry is complete first.
    if (p.press) p.press->OnPointerDown(e);
    if (drag) {
        drag->OnInitializePotentialDrag(e);
        if (!drag->UsesDragThreshold()) {
            // Looked up again because the callbacks above may have erased the entry or cleared its
            // drag.
            auto it = _pointers.find(e.fingerId);
            if (it != _pointers.end() && it->second.drag == drag) {
                it->second.dragging = true;
                drag->OnBeginDrag(e);
            }
        }
    }
}

void EventSystem::Move(Pointer& p, const PointerEvent& e) {
    bool moved = e.position != p.position;
    p.position = e.position;
    // Measured from where the finger went down, not from the last frame, so slow movement adds up.
    // With a threshold of 10, an offset of (6, 8) has length 10 and starts the drag.
    if (p.drag && !p.dragging && glm::length(e.position - p.pressPosition) >= static_cast<float>(dragThreshold)) {
        p.dragging = true;
        // Dragging a list by one of its buttons scrolls the list; the button is not clicked.
        Selectable* pressed = p.press;
        // A control that is its own drag handler keeps its press through the drag.
        if (pressed && static_cast<Component*>(pressed) != p.dragComponent) {
            // Cleared before the callback, so Release does not send a second OnPointerUp.
            p.press = nullptr;
            pressed->OnPointerUp(e);
        }
        p.drag->OnBeginDrag(e);
        return;
    }
    // A finger at rest sends no OnDrag, and the frame that crosses the threshold sends only
    // OnBeginDrag.
    if (p.dragging && p.drag && moved) p.drag->OnDrag(e);
}

void EventSystem::Release(int fingerId, const PointerEvent& e, bool click) {
    auto it = _pointers.find(fingerId);
    if (it == _pointers.end()) return;
    Pointer p = it->second;
    _pointers.erase(it);
    if (p.press) {
        p.press->OnPointerUp(e);
        if (click && SelectableAt(HitObject(e.position)) == p.press && p.press->IsInteractable())
            p.press->OnPointerClick(e);
    }
    if (p.dragging && p.drag) p.drag->OnEndDrag(e);
}

void EventSystem::Reflect() {
    Registrar<EventSystem>("EventSystem").Field("dragThreshold", &EventSystem::dragThreshold);
}

}  // namespace strata
