#pragma once
// Where a UI element sits inside its parent's rectangle: anchors (fractions of the parent's
// rectangle), a pivot (a fraction of its own), the pivot's offset from the anchors, and the size
// beyond the anchors' span. The object's Transform follows this layout, so code that moves a UI
// object through its transform moves the element, and the layout keeps that move.
//
// Scene files give anchorMin, anchorMax, pivot, anchoredPosition and sizeDelta; the transform's
// position comes from them. Positions on a screen-space canvas are screen pixels.
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"

#include <array>
#include <optional>

namespace strata {

class RectTransform final : public Component {
public:
    RectTransform() { ++s_structureStamp; }
    ~RectTransform() override { ++s_structureStamp; }
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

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
    // The same passes for a tree where, since the last pass, objects only moved between parents:
    // no size, anchor, pivot, screen or canvas changed and no element came or went. An element
    // under the parent it was synced under, not moved through its transform, would be given the
    // numbers it has, so only the others are synced (each with everything below it).
    void SyncMovedTree();
    static void SyncMovedUnder(Transform* t);
    // Asks for a full layout pass: something the stamp does not see has changed.
    static void InvalidateLayout() { LayoutChanged(); }
    static std::uint64_t LayoutStamp() { return s_layoutStamp; }

    void Awake() override { Sync(); }
    void OnEnable() override { Sync(); }
    static void Reflect();
    // Rises whenever a RectTransform or Canvas comes or goes, so a placement that keeps pointers
    // to the elements and canvases above it knows they may be gone.
    static void StructureChanged() { ++s_structureStamp; }
    static std::uint64_t StructureStamp() { return s_structureStamp; }

private:
    // Where the element sits: its rectangle, and the steps from its own units to the screen.
    // Reads come every frame (drawing, presses), so it is kept, and worked out again only when
    // something it was worked out from differs: the layout and hierarchy stamps, the screen size,
    // the set of UI components, its own transform and sync, the canvas's settings, or the
    // placement of the element above. Comparing values rather than trusting setters keeps it
    // right when code or a tween writes the transform's fields directly.
    struct PlaceKey {
        std::uint64_t layout = 0, hierarchy = 0, structure = 0;
        int width = 0, height = 0;
        bool operator==(const PlaceKey&) const = default;
    };
    enum class Above : std::uint8_t { Nothing, Element, Canvas, Object };
    struct Placement {
        PlaceKey key;
        std::uint64_t version = 0;
        // What it was worked out from.
        const Transform* parentTransform = nullptr;
        Vector3 localPosition{0, 0, 0};
        Quaternion localRotation{1, 0, 0, 0};
        Vector3 localScale{1, 1, 1};
        std::uint64_t syncs = 0;
        const RectTransform* parent = nullptr;  // when above is Element
        std::uint64_t parentVersion = 0;
        // The canvases on it and on its parent (a parent without a RectTransform): their settings
        // decide whether they place the element, and at what scale.
        struct CanvasSettings {
            const Canvas* canvas = nullptr;
            RenderMode mode = RenderMode::ScreenSpaceOverlay;
            Vector2 reference{0, 0};
            float match = 0.0f;
            void Take(const Canvas* c);
            bool Same() const;
        };
        CanvasSettings own, parentCanvas;
        // The result.
        Above above = Above::Nothing;
        bool ownCanvas = false;      // the element is a screen canvas itself (placed by it)
        bool fixedOnScreen = false;  // no plain object above, whose transform is not watched
        float scale = 1.0f;          // the canvas's screen pixels per unit
        Rect rect;
        Vector3 position{0, 0, 0};  // the layout's place for the pivot, in the parent's units
        bool cornersReady = false;
        std::array<Vector2, 4> corners{};
        Rect screen;
    };
    static PlaceKey CurrentKey();
    const Placement& Placed() const { return Placed(CurrentKey()); }
    const Placement& Placed(const PlaceKey& key) const;
    bool StillPlaced(const PlaceKey& key) const;
    // The rectangle alone follows the stamps, the parents and the canvases' settings, not the
    // transforms: a sync asks for its parent's, and this check skips comparing them on every level.
    bool StillSized(const PlaceKey& key) const;
    void Place(const PlaceKey& key) const;
    // Through an element already placed, and the elements above it.
    Vector3 ToScreen(Vector3 local) const;
    std::optional<Vector3> FromScreen(Vector3 screen) const;
    std::optional<Vector3> ParentFromScreen(Vector3 screen) const;
    const std::array<Vector2, 4>& Corners() const;

    // The pivot's position in the parent's units for a given anchored position.
    Vector2 AnchorReference() const { return AnchorReferenceIn(parentRect()); }
    Vector2 AnchorReferenceIn(const Rect& parent) const;
    Rect RectIn(const Rect& parent) const;
    Canvas* DrivingCanvas() const;
    Vector2 AnchoredPositionIn(const Rect* parent) const;
    // The rectangle the children of `t` are laid out in (what their parentRect gives), for any
    // transform, and for one without a RectTransform.
    static Rect RectBelow(const Transform* t);
    static Rect RectBelowPlain(const Transform* t);
    void SyncIn(const Rect& parent);
    void SyncAsCanvas(Canvas* c);
    void Synced();
    void SyncTreeIn(const Rect& parent);
    static void SyncUnderIn(Transform* t, const Rect& rect);
    void SyncMovedTreeIn(const Rect& parent);
    static void SyncMovedUnderIn(Transform* t, const Rect& rect);
    void SyncChildren();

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
    std::uint64_t _syncs = 0;  // rises with every sync, which may change what anchoredPosition reads
    mutable Placement _placement;
    mutable bool _placed = false;
    static inline std::uint64_t s_structureStamp = 1;
};

}  // namespace strata
