#pragma once
// A value between two limits set by dragging along the control (the consent sliders).
// It shows the value by moving the anchors of its fill and handle rectangles.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace strata {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler {
public:
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    SliderDirection direction = SliderDirection::LeftToRight;
    UiEvent<float> onValueChanged;

    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);

    float value() const { return _value; }
    // Kept within the limits (and whole when asked); bindings hear of a change once the slider
    // is awake. A value that is not a number is ignored.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    bool UsesDragThreshold() const override { return false; }
    bool AcceptsDrag() const override { return IsInteractable(); }

    void Awake() override;
    void OnEnable() override { UpdateVisuals(); }
    static void Reflect();

private:
    void Set(float v, bool notify);
    float Limited(float v) const;
    void UpdateVisuals();
    void FollowPointer(const PointerEvent& e);
    bool reversed() const {
        return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    }
    int axis() const {
        return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    }

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    bool _awake = false;
};

}  // namespace strata

STRATA_ENUM_NAMES(strata::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");
