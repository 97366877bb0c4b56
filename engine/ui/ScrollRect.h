#pragma once
// A window onto content larger than itself (the shop list): dragged by a finger, it glides on
// after release and slows down, and springs back (or stops) at the content's ends. Normalised
// positions run from 0 (bottom, left) to 1 (top, right). It runs on real time, so it keeps
// working while the game is paused.
#include "engine/core/Component.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiEvent.h"

namespace strata {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public DragHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // none: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after a second of gliding
    UiEvent<Vector2> onValueChanged;  // the normalised position, after every move

    float verticalNormalizedPosition() const;
    float horizontalNormalizedPosition() const;
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    // Moves the content there and stops any glide. Clamped views keep the value within 0..1.
    void SetVerticalNormalizedPosition(float value);
    void SetHorizontalNormalizedPosition(float value);
    Vector2 velocity() const { return _velocity; }
    void StopMovement() { _velocity = {0, 0}; }
    bool isDragging() const { return _dragging; }

    void OnInitializePotentialDrag(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    bool AcceptsDrag() const override { return isActiveAndEnabled() && content; }

    void LateUpdate() override;
    void OnDisable() override;
    static void Reflect();

private:
    struct Bounds {
        Rect view;
        Rect content;
        bool valid = false;
    };
    // Both rectangles in the space of the content's anchored position.
    Bounds Measure() const;
    RectTransform* viewRect() const;
    // How far the content must move to be back within bounds after moving by `delta`.
    Vector2 OffsetToBounds(const Bounds& b, Vector2 delta) const;
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float value);
    void MoveContentTo(Vector2 anchored);
    void Notify();

    bool _dragging = false;
    Vector2 _velocity{0, 0};
    Vector2 _pointerStart{0, 0};
    Vector2 _contentStart{0, 0};
    Vector2 _previousPosition{0, 0};
    bool _havePrevious = false;
};

}  // namespace strata

STRATA_ENUM_NAMES(strata::MovementType, "Unrestricted", "Elastic", "Clamped");
