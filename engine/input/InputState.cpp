/*
 * Turns queued platform frames into one snapshot per engine frame. Queue numbers each input, and
 * the first Now of a frame applies everything due, or carries the last input over. Apply and
 * CarryOver derive the down and up edges from the previous snapshot, so they must run in frame
 * order.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace strata {

namespace {
const Touch* FindFinger(const std::vector<Touch>& touches, int fingerId) {
    for (const Touch& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}
}  // namespace

void InputState::Queue(InputFrame frame) {
    // At frame 10, two calls get frames 11 and 12; after an idle stretch to frame 20, the next
    // gets 21.
    long long next = std::max(Engine::Current().frameCount() + 1, _lastQueued + 1);
    _lastQueued = next;
    _queue.push_back({next, std::move(frame)});
}

void InputState::Clear() {
    _queue.clear();
    _now = Snapshot{};
    // Forgets the dropped reservations, so new input lands on the very next frame.
    _lastQueued = Engine::Current().frameCount();
}

const InputState::Snapshot& InputState::Now() {
    long long frame = Engine::Current().frameCount();
    if (frame == _frame) return _now;
    bool caughtUp = false;
    while (!_queue.empty() && _queue.front().frame <= frame) {
        // If input for frame 11 is first read at 13, it is applied and then carried over, so its
        // Began shows as Stationary rather than as a new press.
        caughtUp = _queue.front().frame == frame;
        Apply(_queue.front().input);
        _queue.pop_front();
    }
    // A frame with nothing of its own sees the last input carried over once; carrying over again
    // would change nothing.
    if (!caughtUp) CarryOver();
    _frame = frame;
    return _now;
}

void InputState::Apply(InputFrame& input) {
    // Saved before the overwrite, since deltas and edges below compare against the previous frame.
    std::vector<Touch> previous = std::move(_now.touches);
    Vector2 previousMouse = _now.mousePosition;
    bool wasHeld = _now.mouseHeld;
    bool hadMouse = _now.mousePresent;

    _now.touches = std::move(input.touches);
    for (Touch& t : _now.touches) {
        // A new touch has no earlier position to measure from, even if its finger id was used
        // before. Otherwise a finger going from x 100 to 112 gets a delta of 12.
        if (t.phase == TouchPhase::Began) continue;
        if (t.deltaPosition != Vector2(0, 0)) continue;
        if (const Touch* before = FindFinger(previous, t.fingerId)) t.deltaPosition = t.position - before->position;
    }

    _now.scrollDelta = {0, 0};
    if (input.mouse) {
        const MouseSample& m = *input.mouse;
        _now.mousePresent = true;
        _now.mousePosition = m.position;
        _now.mouseHeld = m.leftButton;
        _now.mouseDown = m.leftButton && !wasHeld;
        _now.mouseUp = !m.leftButton && wasHeld;
        _now.scrollDelta = m.scrollDelta;
        // The pointer acts as finger 0 unless a real finger 0 came with the frame.
        if ((m.leftButton || wasHeld) && !FindFinger(_now.touches, 0)) {
            Touch finger;
            finger.fingerId = 0;
            finger.position = m.position;
            // The press itself and a pointer's first appearance count as no movement, so a drag
            // does not start with a jump.
            finger.deltaPosition = hadMouse && !_now.mouseDown ? m.position - previousMouse : Vector2(0, 0);
            if (_now.mouseDown) finger.phase = TouchPhase::Began;
            else if (_now.mouseUp) finger.phase = TouchPhase::Ended;
            else finger.phase = finger.deltaPosition != Vector2(0, 0) ? TouchPhase::Moved : TouchPhase::Stationary;
            // Placed in front, so the pointer's finger is touch index 0.
            _now.touches.insert(_now.touches.begin(), finger);
        }
    } else if (hadMouse) {
        // No pointer news this frame: it stays where it was, held or not.
        _now.mouseDown = _now.mouseUp = false;
        if (_now.mouseHeld && !FindFinger(_now.touches, 0)) {
            Touch finger{0, _now.mousePosition, {0, 0}, TouchPhase::Stationary};
            _now.touches.insert(_now.touches.begin(), finger);
        }
    } else {
        FollowFirstTouch();
    }

    std::set<KeyCode> held(input.keysHeld.begin(), input.keysHeld.end());
    held.insert(input.keysDown.begin(), input.keysDown.end());
    _now.keysUp.clear();
    // Must run before keysHeld is replaced: a key is up when it was held and is now in neither
    // list.
    for (KeyCode k : _now.keysHeld)
        if (!held.count(k)) _now.keysUp.insert(k);
    _now.keysDown = std::set<KeyCode>(input.keysDown.begin(), input.keysDown.end());
    _now.keysHeld = std::move(held);
}

void InputState::CarryOver() {
    // Ended touches leave first; marked Stationary below, they would count as down again.
    std::erase_if(_now.touches, [](const Touch& t) { return !IsDown(t.phase); });
    for (Touch& t : _now.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    _now.scrollDelta = {0, 0};
    _now.keysDown.clear();
    _now.keysUp.clear();
    if (_now.mousePresent) _now.mouseDown = _now.mouseUp = false;
    else FollowFirstTouch();
}

// Without a real pointer, the mouse queries answer for the first finger, as on a phone.
void InputState::FollowFirstTouch() {
    bool wasHeld = _now.mouseHeld;
    if (_now.touches.empty()) {
        _now.mouseHeld = false;
        _now.mouseDown = false;
        // A finger that vanishes without an Ended phase still gives one mouse up, and the position
        // stays where it last was.
        _now.mouseUp = wasHeld;
        return;
    }
    const Touch& first = _now.touches.front();
    _now.mousePosition = first.position;
    _now.mouseHeld = IsDown(first.phase);
    _now.mouseDown = first.phase == TouchPhase::Began;
    // True only on the change from held, so an Ended touch is not reported again when it leaves
    // the list.
    _now.mouseUp = !_now.mouseHeld && wasHeld;
}

}  // namespace strata
