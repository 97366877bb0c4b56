#pragma once
// Where a UI element sits inside its parent's rectangle: anchors (fractions of the parent's
// rectangle), a pivot (a fraction of its own), the pivot's offset from the anchors, and the size
// beyond the anchors' span. The object's Transform follows this layout, so code that moves a UI
// object through its transform moves the element, and the layout keeps that move.
//
// Scene files give anchorMin, anchorMax, pivot, anchoredPosition and sizeDelta; the transform's
// position comes from them. Positions on a screen-space canvas are screen pixels.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <array>
#include <optional>

namespace strata {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // The lower-left and upper-right corners' offsets from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Fills the parent: anchors at its corners, no offsets.
    void Stretch();

    // The rectangle in its own units, the pivot at the origin.
    Rect rect() const;
    // The parent's rectangle this element is laid out in, in the parent's units (pivot at origin).
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;
    // The canvas this element belongs to (the nearest one above or on it), or nullptr.
    Canvas* canvas() const;

    // Between its own units and screen pixels (for elements of a screen-space canvas; on a
    // world-space canvas, world units). Always current, whatever the last layout pass saw.
    Vector3 LocalToScreen(Vector3 local) const;
    // nullopt where no point maps back (an element scaled to zero on some axis).
    std::optional<Vector2> ScreenToLocal(Vector2 screen) const;
    // Into the space anchoredPosition moves in: the parent's units.
    std::optional<Vector2> ScreenToParentLocal(Vector2 screen) const;
    // Screen corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetWorldCorners() const;
    Rect screenRect() const;  // the bounds of the corners
    Vector2 screenCenter() const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // Puts the transform where the layout says, taking in any move made through the transform
    // since the last time. SyncTree does the same for every UI element below.
    void Sync();
    void SyncTree();
    // Syncs the UI elements below a transform that may not be one itself.
    static void SyncUnder(Transform* t);
    // Asks for a full layout pass: something the stamp does not see has changed.
    static void InvalidateLayout() { LayoutChanged(); }
    static std::uint64_t LayoutStamp() { return s_layoutStamp; }

    void Awake() override { Sync(); }
    void OnEnable() override { Sync(); }
    static void Reflect();

private:
    // The pivot's position in the parent's units for a given anchored position.
    Vector2 AnchorReference() const;
    Canvas* DrivingCanvas() const;
    Vector3 ParentToScreen(Vector3 p) const;
    std::optional<Vector3> ScreenToParent(Vector3 screen) const;
    std::optional<Vector3> FromScreen(Vector3 screen) const;
    void SyncChildren();
    Vector2 LocalPosition2D() const { return AnchorReference() + anchoredPosition(); }

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    // Rises with every change of a size, anchor or pivot, so the layout pass knows to run.
    static inline std::uint64_t s_layoutStamp = 1;
    static void LayoutChanged() { ++s_layoutStamp; }
    // What the last Sync wrote, to tell a move made through the transform.
    bool _synced = false;
    Vector2 _syncedLocal{0, 0};
    const Transform* _syncedParent = nullptr;
};

}  // namespace strata
