/*
 * Scrolls a content element behind a window by changing its anchored position. Measuring is done
 * in the units of the content's parent, the space anchoredPosition moves in, so distances can be
 * added to it directly. OffsetToBounds tells how far the content is out of range, and dragging,
 * gliding and springing back all build on it. While a drag lasts, OnDrag places the content and
 * LateUpdate measures its speed; afterwards LateUpdate uses that speed. Moves go through
 * MoveContentTo, which notifies listeners.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace strata {

namespace {

// How far content pulled past its end shows: less and less the further it is pulled.
float RubberDelta(float overStretch, float viewSize) {
    // A window without size would lead to a division by zero below.
    if (viewSize <= 0.0f) return 0.0f;
    // Pulled 100 past the end of a window of 100, the content shows 1 - 1 / 1.55, or about 35.5.
    // The result approaches the window's size but does not exceed it.
    float stretched = (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretch < 0 ? -stretched : stretched;
}

// A critically damped spring toward `target`; `velocity` carries over between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the time given is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) {  // overshot: settle on the target
        output = target;
        velocity = 0.0f;
    }
    return output;
}

// Corners go to the screen and back into the units of the parent of `space`, so the two elements
// may sit in different parts of the hierarchy. There is no result if a flattened element above
// `space` prevents the way back.
std::optional<Rect> BoundsIn(const RectTransform& space, const RectTransform& of) {
    auto corners = of.GetWorldCorners();
    std::optional<Vector2> lo, hi;
    for (const Vector2& c : corners) {
        auto p = space.ScreenToParentLocal(c);
        if (!p) return std::nullopt;
        lo = lo ? glm::min(*lo, *p) : *p;
        hi = hi ? glm::max(*hi, *p) : *p;
    }
    return Rect::MinMax(*lo, *hi);
}

}  // namespace

RectTransform* ScrollRect::viewRect() const { return viewport ? viewport : gameObject->GetComponent<RectTransform>(); }

ScrollRect::Bounds ScrollRect::Measure() const {
    Bounds b;
    RectTransform* view = viewRect();
    // The early returns leave before valid is set, and callers rely on that flag to ignore the
    // rectangles.
    if (!content || !view || content->IsDestroyed() || view->IsDestroyed()) return b;
    auto v = BoundsIn(*content, *view);
    auto c = BoundsIn(*content, *content);
    if (!v || !c) return b;
    b.view = *v;
    // Content smaller than the window counts as the window's size, grown around its pivot.
    Vector2 min = c->min(), max = c->max();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = b.view.size()[axis] - c->size()[axis];
        if (excess <= 0.0f) continue;
        // The pivot decides which side grows: a window of 300, content of 100 and a vertical pivot
        // of 1 add all 200 below, so the content counts as hanging from its top.
        min[axis] -= excess * content->pivot()[axis];
        max[axis] += excess * (1.0f - content->pivot()[axis]);
    }
    b.content = Rect::MinMax(min, max);
    b.valid = true;
    return b;
}

// `delta` is a move not made yet, so a caller can ask about a position before taking it. The
// result is what must be added to bring the content back: a left edge 20 inside the window gives x
// = -20.
Vector2 ScrollRect::OffsetToBounds(const Bounds& b, Vector2 delta) const {
    Vector2 offset(0, 0);
    if (movementType == MovementType::Unrestricted || !b.valid) return offset;
    Vector2 min = b.content.min() + delta, max = b.content.max() + delta;
    Vector2 viewMin = b.view.min(), viewMax = b.view.max();
    if (horizontal) {
        if (min.x > viewMin.x) offset.x = viewMin.x - min.x;
        else if (max.x < viewMax.x) offset.x = viewMax.x - max.x;
    }
    // Vertically the top end wins, so a short list sits at the top of its window.
    if (vertical) {
        if (max.y < viewMax.y) offset.y = viewMax.y - max.y;
        else if (min.y > viewMin.y) offset.y = viewMin.y - min.y;
    }
    return offset;
}

float ScrollRect::NormalizedOn(int axis) const {
    Bounds b = Measure();
    if (!b.valid) return 0.0f;
    float hidden = b.content.size()[axis] - b.view.size()[axis];
    // With nothing to scroll the ratio would divide by almost zero, so the answer is just one end
    // or the other.
    if (hidden <= 0.001f) return b.view.min()[axis] > b.content.min()[axis] + 0.001f ? 1.0f : 0.0f;
    // Content from 0 to 500 in a window from 400 to 500 hides 400 and gives 400 / 400 = 1, the
    // top.
    return (b.view.min()[axis] - b.content.min()[axis]) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const { return NormalizedOn(1); }
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOn(0); }

void ScrollRect::SetNormalizedOn(int axis, float value) {
    // NaN would otherwise get into the content's position.
    if (std::isnan(value)) return;
    // Other movement types accept values outside 0 to 1, which place the content past its end.
    if (movementType == MovementType::Clamped) value = math::Clamp01(value);
    Bounds b = Measure();
    if (!b.valid) return;
    // A glide still running would carry the content away from the position set here.
    StopMovement();
    float hidden = std::max(0.0f, b.content.size()[axis] - b.view.size()[axis]);
    // The inverse of NormalizedOn: with the window's lower edge at 0, 400 hidden and a value of
    // 0.25, the content's lower edge belongs at -100.
    float wantedMin = b.view.min()[axis] - value * hidden;
    float shift = wantedMin - b.content.min()[axis];
    if (std::abs(shift) < 0.001f) return;
    Vector2 p = content->anchoredPosition();
    p[axis] += shift;
    MoveContentTo(p);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedOn(1, value); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedOn(0, value); }

void ScrollRect::MoveContentTo(Vector2 anchored) {
    // Listeners are not called for a move that changes nothing.
    if (anchored == content->anchoredPosition()) return;
    content->SetAnchoredPosition(anchored);
    Notify();
}

void ScrollRect::Notify() { onValueChanged.Invoke(normalizedPosition()); }

// ---- Dragging ----

void ScrollRect::OnInitializePotentialDrag(const PointerEvent&) { StopMovement(); }

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    if (!AcceptsDrag()) return;
    // The pointer is kept in the parent's units, so the content follows it at any canvas scale.
    auto p = content->ScreenToParentLocal(e.position);
    if (!p) return;
    _pointerStart = *p;
    _contentStart = content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (!_dragging || !AcceptsDrag()) return;
    auto p = content->ScreenToParentLocal(e.position);
    if (!p) return;
    Vector2 current = content->anchoredPosition();
    // Measured from the start of the drag and not from the last event, so the rubber band's
    // shortening does not add up over events.
    Vector2 wanted = _contentStart + (*p - _pointerStart);
    if (!horizontal) wanted.x = current.x;
    if (!vertical) wanted.y = current.y;
    Bounds b = Measure();
    // With invalid bounds the offset is zero, so the window's size is not used below.
    Vector2 offset = OffsetToBounds(b, wanted - current);
    wanted += offset;
    // The offset has put the content exactly at its end; part of the pull is now given back.
    // Pulled 100 past in a window of 100, it ends up about 35.5 past.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) wanted.x -= RubberDelta(offset.x, b.view.width);
        if (offset.y != 0.0f) wanted.y -= RubberDelta(offset.y, b.view.height);
    }
    MoveContentTo(wanted);
}

// The velocity is left alone, so LateUpdate can glide on with it.
void ScrollRect::OnEndDrag(const PointerEvent&) { _dragging = false; }

void ScrollRect::OnDisable() {
    _dragging = false;
    StopMovement();
    // Without this, the first drag frame after enabling could measure speed from an old position.
    _havePrevious = false;
}

// Gliding and springing back, on real time.
void ScrollRect::LateUpdate() {
    if (!content || content->IsDestroyed()) return;
    float dt = Time::unscaledDeltaTime();
    // The speed measured below divides by dt.
    if (dt <= 0.0f) return;
    Bounds b = Measure();
    if (!b.valid) return;
    Vector2 offset = OffsetToBounds(b, {0, 0});
    if (!_dragging && (offset != Vector2(0, 0) || _velocity != Vector2(0, 0))) {
        Vector2 start = content->anchoredPosition();
        Vector2 p = start;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = _velocity[axis];
                p[axis] = SmoothDamp(p[axis], p[axis] + offset[axis], speed, elasticity, dt);
                // The spring works on a copy of the speed, and a remainder below 1 unit per second
                // is dropped so that motion ends.
                _velocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.1, a speed of 1000 falls to 100.
                _velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
                p[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The content has not moved yet, so the bounds measured above still hold and the
            // planned step is passed as the delta.
            Vector2 back = OffsetToBounds(b, p - start);
            for (int axis = 0; axis < 2; ++axis)
                if (back[axis] != 0.0f) _velocity[axis] = 0.0f;  // stopped by the end
            p += back;
        }
        MoveContentTo(p);
    }
    Vector2 now = content->anchoredPosition();
    if (_dragging && inertia && _havePrevious) {
        Vector2 measured = (now - _previousPosition) / dt;
        // Blending evens out jerky pointer movement: a frame of 0.02 s takes 20% of the new speed,
        // one of 0.1 s or longer takes all of it.
        _velocity = glm::mix(_velocity, measured, std::min(dt * 10.0f, 1.0f));
    }
    // Noted outside drags as well, so a new drag starts measuring from the last frame's position.
    _previousPosition = now;
    _havePrevious = true;
}

void ScrollRect::Reflect() {
    using S = ScrollRect;
    // Setting a normalized position by name goes through its setter and so stops any glide;
    // velocity can only be read.
    Registrar<S>("ScrollRect")
        .Field("content", &S::content)
        .Field("viewport", &S::viewport)
        .Field("horizontal", &S::horizontal)
        .Field("vertical", &S::vertical)
        .Field("movementType", &S::movementType)
        .Field("elasticity", &S::elasticity)
        .Field("inertia", &S::inertia)
        .Field("decelerationRate", &S::decelerationRate)
        .Field("onValueChanged", &S::onValueChanged)
        .Property<float>(
            "verticalNormalizedPosition", [](const S& s) { return s.verticalNormalizedPosition(); },
            [](S& s, float v) { s.SetVerticalNormalizedPosition(v); })
        .Property<float>(
            "horizontalNormalizedPosition", [](const S& s) { return s.horizontalNormalizedPosition(); },
            [](S& s, float v) { s.SetHorizontalNormalizedPosition(v); })
        .Property<Vector2>("velocity", [](const S& s) { return s.velocity(); });
}

}  // namespace strata
