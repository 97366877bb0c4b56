/*
 * Keeps one number within two limits and mirrors it into the anchors of the fill and handle. Each
 * change of the value, whether from code, a moved limit, a loaded property or a finger, passes
 * through Set, which limits it, stores it, updates the rectangles and then tells listeners. A
 * finger's position first becomes a share from 0 to 1 of the track and then takes the same route.
 */
#include "engine/ui/Slider.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace strata {

float Slider::Limited(float v) const {
    // The limits may stand in either order, but std::clamp needs the lower one first.
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = std::clamp(v, lo, hi);
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    // NaN would pass through the clamp and, being unequal even to itself, count as a change each
    // time.
    if (std::isnan(v)) return;
    v = Limited(v);
    // Compared after limiting, so asking for 1.5 at a maximum of 1 tells nobody if the value is
    // already 1.
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify && _awake) onValueChanged.Invoke(_value);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    if (std::isnan(v)) return;
    _minValue = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (std::isnan(v)) return;
    _maxValue = v;
    Set(_value, true);
    // Set returns early when the value still fits, yet its share has changed: with a minimum of 0,
    // value 1 drops from the end to the middle when the maximum goes from 1 to 2.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
}

float Slider::normalizedValue() const {
    if (_maxValue == _minValue) return 0.0f;
    // With swapped limits both differences are negative, so the share still works: from 10 to 0,
    // value 7.5 gives 0.25.
    return math::Clamp01((_value - _minValue) / (_maxValue - _minValue));
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    SetValue(_minValue + (_maxValue - _minValue) * math::Clamp01(t));
}

// The fill spans from the start to the value; the handle sits at the value.
void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int a = axis();
    if (fillRect && !fillRect->IsDestroyed()) {
        Vector2 min = fillRect->anchorMin(), max = fillRect->anchorMax();
        if (reversed()) {
            // A reversed fill is pinned to the far end: a share of 0.3 spans 0.7 to 1. The other
            // axis keeps its anchors.
            min[a] = 1.0f - t;
            max[a] = 1.0f;
        } else {
            min[a] = 0.0f;
            max[a] = t;
        }
        fillRect->SetAnchors(min, max);
    }
    if (handleRect && !handleRect->IsDestroyed()) {
        Vector2 min = handleRect->anchorMin(), max = handleRect->anchorMax();
        min[a] = max[a] = reversed() ? 1.0f - t : t;
        handleRect->SetAnchors(min, max);
    }
}

// The value under the finger, along the area the handle (or else the fill) moves in.
void Slider::FollowPointer(const PointerEvent& e) {
    RectTransform* area = nullptr;
    if (handleRect && !handleRect->IsDestroyed()) area = handleRect->parentRectTransform();
    if (!area && fillRect && !fillRect->IsDestroyed()) area = fillRect->parentRectTransform();
    if (!area) area = gameObject->GetComponent<RectTransform>();
    if (!area) return;
    auto local = area->ScreenToLocal(e.position);
    if (!local) return;
    Rect r = area->rect();
    int a = axis();
    float length = r.size()[a];
    if (length <= 0.0f) return;
    // The rectangle may start below zero: from -100 to 100, a finger at 50 gives 150 / 200 = 0.75,
    // or 0.25 when reversed.
    float t = math::Clamp01(((*local)[a] - r.min()[a]) / length);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) FollowPointer(e);
}

void Slider::Awake() {
    _awake = true;
    UpdateVisuals();
}

void Slider::Reflect() {
    using S = Slider;
    Registrar<S, Selectable>("Slider")
        .Property<float>(
            "minValue", [](const S& s) { return s.minValue(); }, [](S& s, float v) { s.SetMinValue(v); })
        .Property<float>(
            "maxValue", [](const S& s) { return s.maxValue(); }, [](S& s, float v) { s.SetMaxValue(v); })
        .Property<bool>(
            "wholeNumbers", [](const S& s) { return s.wholeNumbers(); }, [](S& s, bool v) { s.SetWholeNumbers(v); })
        .Property<float>(
            "value", [](const S& s) { return s.value(); }, [](S& s, float v) { s.SetValue(v); })
        .Property<float>(
            "normalizedValue", [](const S& s) { return s.normalizedValue(); },
            [](S& s, float v) { s.SetNormalizedValue(v); })
        .Field("direction", &S::direction)
        .Field("fillRect", &S::fillRect)
        .Field("handleRect", &S::handleRect)
        .Field("onValueChanged", &S::onValueChanged);
}

}  // namespace strata
