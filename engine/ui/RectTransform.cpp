/*
 * Turns anchors, pivot, offset and size into a transform position, and maps points between an
 * element's own units and the screen. The sync passes write localPosition from the layout and
 * first take in moves made through the transform. Reads use a kept placement, which is checked
 * against stamps and copied values and worked out again when something differs. Setters of
 * anchors, pivot and size raise the layout stamp and then sync what depends on the change.
 * ToScreen, FromScreen and ParentFromScreen read the kept placement unchecked, so Placed has to
 * run before them.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>

namespace strata {

namespace {
Vector2 XY(const Vector3& v) { return {v.x, v.y}; }
}  // namespace

// ---- Layout ----

Canvas* RectTransform::DrivingCanvas() const {
    auto* c = gameObject->GetComponent<Canvas>();
    // A canvas that does not drive its transform counts as none here, so its element is laid out
    // by anchors like the others.
    return c && c->drivesTransform() ? c : nullptr;
}

RectTransform* RectTransform::parentRectTransform() const {
    Transform* p = transform->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject->GetComponentInParent<Canvas>(); }

Rect RectTransform::parentRect() const {
    Transform* p = transform->parent();
    return p ? RectBelow(p) : Rect{};
}

Rect RectTransform::RectBelow(const Transform* t) {
    if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) return rt->rect();
    return RectBelowPlain(t);
}

// A driving canvas gives a rectangle centred on its origin: a size of 1920 by 1080 starts at
// (-960, -540).
Rect RectTransform::RectBelowPlain(const Transform* t) {
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->drivesTransform()) {
        Vector2 s = c->size();
        return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    }
    return {};  // under a plain object: laid out around its origin
}

Rect RectTransform::rect() const {
    const PlaceKey key = CurrentKey();
    // A kept rectangle is good enough even when the element has moved, because its size does not
    // depend on its transform. StillSized therefore checks less than StillPlaced.
    return StillSized(key) ? _placement.rect : Placed(key).rect;
}

Rect RectTransform::RectIn(const Rect& parent) const {
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a size delta of -20, the width is 800 *
    // 0.5 - 20 = 380. A pivot of 0.5 then starts the rectangle at -190.
    Vector2 size = parent.size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& parent) const {
    // The pivot picks a point between the two anchors. For a parent from -400 to 400, anchors 0.25
    // and 0.75 and pivot 0, that is -400 + 800 * 0.25 = -200.
    return parent.min() + parent.size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

Vector2 RectTransform::anchoredPosition() const { return AnchoredPositionIn(nullptr); }

Vector2 RectTransform::AnchoredPositionIn(const Rect* parent) const {
    // Before the first sync, or just after SetAnchoredPosition, the transform has no say and the
    // stored value stands.
    if (!_synced) return _anchoredPosition;
    Vector2 local = XY(transform->localPosition);
    // An untouched local position also covers a re-parent that kept it: the stored value then
    // applies under the new parent as well.
    if (local == _syncedLocal) return _anchoredPosition;
    // Moved through the transform since the last sync: after a re-parent that kept the world
    // position, the new place is measured from the new anchors; otherwise the move is added.
    if (transform->parent() != _syncedParent) return local - (parent ? AnchorReferenceIn(*parent) : AnchorReference());
    // If the last sync stored 5 and wrote a local 10, and code has since moved the transform to
    // 13, this gives 5 + 3 = 8.
    return _anchoredPosition + (local - _syncedLocal);
}

// With an anchored position of 10, a size delta of 100 and pivot 0.5, offsetMin is -40 and
// offsetMax is 60.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + _sizeDelta * (Vector2(1, 1) - _pivot); }

// ---- Changes ----

void RectTransform::Sync() {
    if (Canvas* c = DrivingCanvas()) SyncAsCanvas(c);
    else SyncIn(parentRect());
}

void RectTransform::SyncIn(const Rect& parent) {
    // The transform's move has to be read before localPosition is overwritten below, or it would
    // be lost.
    _anchoredPosition = AnchoredPositionIn(&parent);
    Vector2 p = AnchorReferenceIn(parent) + _anchoredPosition;
    // Only x and y belong to the layout; z keeps whatever value the transform has.
    transform->localPosition.x = p.x;
    transform->localPosition.y = p.y;
    Synced();
}

// Synced runs after the canvas has applied itself, so the resulting position is not taken for a
// move made by other code.
void RectTransform::SyncAsCanvas(Canvas* c) {
    c->ApplyToTransform();
    Synced();
}

void RectTransform::Synced() {
    _syncedLocal = XY(transform->localPosition);
    _syncedParent = transform->parent();
    _synced = true;
    // StillPlaced compares this count, so a sync outdates the placement even if localPosition came
    // out the same.
    ++_syncs;
}

void RectTransform::SyncUnder(Transform* t) { SyncUnderIn(t, RectBelow(t)); }

// A pass from the top hands each element its parent's rectangle, worked out on the way down:
// asking each element for its parent's placement would walk up to the canvas every time.
void RectTransform::SyncUnderIn(Transform* t, const Rect& rect) {
    for (Transform* child : t->children()) {
        // An element is given the rectangle directly. A child without a RectTransform starts a new
        // space, so what lies below it gets the rectangle of its own canvas or an empty one at its
        // origin.
        if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) rt->SyncTreeIn(rect);
        else SyncUnderIn(child, RectBelowPlain(child));
    }
}

void RectTransform::SyncChildren() { SyncUnder(transform); }

void RectTransform::SyncTree() {
    Transform* p = transform->parent();
    // Only the start of the pass asks for the parent's placement; from here down the rectangles
    // are passed as arguments.
    SyncTreeIn(p ? RectBelow(p) : Rect{});
}

void RectTransform::SyncTreeIn(const Rect& parent) {
    // For a driving canvas the parent's rectangle plays no part. Its children get the canvas's
    // centred size, the same rectangle that Place keeps for it.
    if (Canvas* c = DrivingCanvas()) {
        SyncAsCanvas(c);
        Vector2 s = c->size();
        SyncUnderIn(transform, {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y});
        return;
    }
    SyncIn(parent);
    // RectIn needs only sizes, anchors and pivot, so the children's rectangle is known without
    // placing this element.
    SyncUnderIn(transform, RectIn(parent));
}

void RectTransform::SyncMovedUnder(Transform* t) { SyncMovedUnderIn(t, RectBelow(t)); }

void RectTransform::SyncMovedUnderIn(Transform* t, const Rect& rect) {
    for (Transform* child : t->children()) {
        if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) rt->SyncMovedTreeIn(rect);
        else SyncMovedUnderIn(child, RectBelowPlain(child));
    }
}

void RectTransform::SyncMovedTree() {
    Transform* p = transform->parent();
    SyncMovedTreeIn(p ? RectBelow(p) : Rect{});
}

void RectTransform::SyncMovedTreeIn(const Rect& parent) {
    // Under another parent its rectangle and its children's may differ: all of it is placed again.
    if (!_synced || transform->parent() != _syncedParent) {
        SyncTreeIn(parent);
        return;
    }
    // A driving canvas is applied again on each pass, without a check for a move.
    if (Canvas* c = DrivingCanvas()) {
        SyncAsCanvas(c);
        Vector2 s = c->size();
        SyncMovedUnderIn(transform, {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y});
        return;
    }
    // Only x and y are compared, so a change of depth, rotation or scale alone causes no sync.
    if (XY(transform->localPosition) != _syncedLocal) SyncIn(parent);
    // The walk goes on below an element that stayed put, since something deeper may have changed
    // parents or moved.
    SyncMovedUnderIn(transform, RectIn(parent));
}

// The layout stamp is not raised, because no rectangle changes size. The sync count is enough to
// outdate this placement, and its raised version then outdates those below.
void RectTransform::SetAnchoredPosition(Vector2 v) {
    _anchoredPosition = v;
    _synced = false;  // the value given wins over any move made through the transform
    Sync();
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, _anchorMax); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(_anchorMin, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    LayoutChanged();
    _anchoredPosition = anchoredPosition();
    _anchorMin = min;
    _anchorMax = max;
    LayoutChanged();
    SyncTree();
}

void RectTransform::SetPivot(Vector2 v) {
    LayoutChanged();
    _anchoredPosition = anchoredPosition();
    _pivot = v;
    LayoutChanged();
    // The children need a sync too, as their parent's rectangle is measured from the pivot: at
    // width 100, going from pivot 0.5 to 0 turns -50..50 into 0..100.
    SyncTree();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    LayoutChanged();
    // The pivot's place comes from the anchors and the parent's rectangle, not from the size, so
    // this element itself needs no sync.
    _sizeDelta = v;
    LayoutChanged();
    SyncChildren();  // their anchors span a different rectangle now
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // The stamp rises before the read so that a parent rectangle needed by offsetMin is worked out
    // afresh, and again after the change so that nothing kept in between survives.
    LayoutChanged();
    Vector2 shift = v - offsetMin();
    _sizeDelta -= shift;
    LayoutChanged();
    // The size and position change together so that the opposite corner stays. With pivot 0.5,
    // size delta 100 and position 0, moving offsetMin from -50 to -30 gives size 80 and position
    // 10, and offsetMax is still 50.
    SetAnchoredPosition(anchoredPosition() + shift * (Vector2(1, 1) - _pivot));
    SyncChildren();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    LayoutChanged();
    Vector2 shift = v - offsetMax();
    _sizeDelta += shift;
    LayoutChanged();
    // Here the lower-left corner stays: moving offsetMax from 50 to 70 with pivot 0.5 gives size
    // delta 120 and position 10, so offsetMin remains -50.
    SetAnchoredPosition(anchoredPosition() + shift * _pivot);
    SyncChildren();
}

// The pivot is left as it is. With no size delta and no offset the element covers its parent
// whatever the pivot.
void RectTransform::Stretch() {
    LayoutChanged();
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {0, 0};
    LayoutChanged();
    SetAnchoredPosition({0, 0});
    SyncChildren();
}

// ---- Placement ----

RectTransform::PlaceKey RectTransform::CurrentKey() {
    // One key is taken per read and handed up through the parents, so each level is checked
    // against the same stamps and screen size.
    return {s_layoutStamp, Transform::HierarchyVersion(), s_structureStamp, Screen::width(), Screen::height()};
}

bool RectTransform::StillPlaced(const PlaceKey& key) const {
    const Placement& p = _placement;
    // The key has to match before p.parent or a canvas pointer is followed: its structure stamp
    // tells whether those objects may be gone.
    if (!_placed || !(p.key == key) || p.syncs != _syncs || p.parentTransform != transform->parent()) return false;
    if (p.localPosition != transform->localPosition || p.localRotation != transform->localRotation ||
        p.localScale != transform->localScale)
        return false;
    // The canvases' settings are plain fields, changed without a word.
    if (!p.own.Same() || !p.parentCanvas.Same()) return false;
    // Asking the parent may place it again, which raises its version. The mismatch then makes this
    // placement outdated too, so a change high up reaches each element when it is read.
    return !p.parent || p.parent->Placed(key).version == p.parentVersion;
}

bool RectTransform::StillSized(const PlaceKey& key) const {
    const Placement& p = _placement;
    if (!_placed || !(p.key == key) || p.parentTransform != transform->parent()) return false;
    if (!p.own.Same() || !p.parentCanvas.Same()) return false;
    // This only looks and never places the parent again; on a false answer rect() goes through
    // Placed, which does.
    return !p.parent || p.parent->StillSized(key);
}

void RectTransform::Placement::CanvasSettings::Take(const Canvas* c) {
    canvas = c;
    // Without a canvas the other fields keep their defaults, and Same does not look at them. A
    // canvas added later shows in the structure stamp instead.
    if (!c) return;
    mode = c->renderMode;
    reference = c->referenceResolution;
    match = c->matchWidthOrHeight;
}

bool RectTransform::Placement::CanvasSettings::Same() const {
    return !canvas || (canvas->renderMode == mode && canvas->referenceResolution == reference &&
                       canvas->matchWidthOrHeight == match);
}

const RectTransform::Placement& RectTransform::Placed(const PlaceKey& key) const {
    if (!StillPlaced(key)) Place(key);
    return _placement;
}

void RectTransform::Place(const PlaceKey& key) const {
    Placement p;
    p.key = key;
    // The version goes on from the old placement, so children that noted the earlier number see a
    // difference.
    p.version = _placement.version + 1;
    p.parentTransform = transform->parent();
    p.localPosition = transform->localPosition;
    p.localRotation = transform->localRotation;
    p.localScale = transform->localScale;
    p.syncs = _syncs;

    const Placement* above = nullptr;
    Rect parentRect;
    if (Transform* parent = transform->parent()) {
        if (auto* prt = parent->gameObject()->GetComponent<RectTransform>()) {
            p.above = Above::Element;
            p.parent = prt;
            // The parent is brought up to date first, with the same key, so its rectangle and
            // version can be used here. The recursion ends at an element whose parent has no
            // RectTransform.
            above = &prt->Placed(key);
            p.parentVersion = above->version;
            parentRect = above->rect;
        } else if (auto* c = parent->gameObject()->GetComponent<Canvas>(); c && c->drivesTransform()) {
            p.above = Above::Canvas;
            p.scale = c->scaleFactor();
            Vector2 s = c->size();
            parentRect = {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
        } else {
            p.above = Above::Object;  // laid out around the plain object's origin
        }
        // A parent with a RectTransform watches its own canvas. Otherwise the canvas is noted even
        // if it does not drive its transform now, because a changed setting could make it do so.
        if (p.above != Above::Element) p.parentCanvas.Take(parent->gameObject()->GetComponent<Canvas>());
    }
    p.own.Take(gameObject->GetComponent<Canvas>());
    if (Canvas* own = DrivingCanvas()) {
        p.ownCanvas = true;
        // This replaces any scale taken from a canvas above, since ToScreen stops at the element's
        // own canvas.
        p.scale = own->scaleFactor();
        Vector2 s = own->size();
        p.rect = {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    } else {
        // The position below is built from the anchors rather than copied from localPosition, yet
        // it includes a move that no sync has seen, because anchoredPosition adds it.
        p.rect = RectIn(parentRect);
        // anchoredPosition may measure from the anchors again (after a re-parent); it finds the
        // parent's rectangle placed already.
        p.position = Vector3(AnchorReferenceIn(parentRect) + anchoredPosition(), transform->localPosition.z);
    }
    // One plain object anywhere above makes this false for the elements below it, down to the next
    // driving canvas.
    p.fixedOnScreen = p.ownCanvas || p.above == Above::Nothing || p.above == Above::Canvas ||
                      (p.above == Above::Element && above != nullptr && above->fixedOnScreen);
    // The whole placement is replaced at once, which also clears cornersReady and so drops corners
    // worked out from the old one.
    _placement = p;
    _placed = true;
}

// ---- Screen mapping ----
// The same steps, in the same order, as walking the transforms: a kept placement gives the same
// numbers as working it all out again.

namespace {
Vector3 CanvasToScreen(Vector3 local, float s, int width, int height) {
    // A canvas has its origin at the middle of the screen: at width 1920 and scale 2, x = 100
    // lands on 960 + 200 = 1160. Depth is passed on unscaled.
    return {width * 0.5f + local.x * s, height * 0.5f + local.y * s, local.z};
}
Vector3 ScreenToCanvas(Vector3 screen, float s, int width, int height) {
    return {(screen.x - width * 0.5f) / s, (screen.y - height * 0.5f) / s, screen.z};
}
}  // namespace

Vector3 RectTransform::ToScreen(Vector3 local) const {
    const Placement& p = _placement;
    if (p.ownCanvas) return CanvasToScreen(local, p.scale, p.key.width, p.key.height);
    // Scale, then rotation, then position: the result is in the parent's units, ready for the next
    // level up.
    Vector3 q = p.localRotation * (local * p.localScale) + p.position;
    switch (p.above) {
        case Above::Nothing: return q;
        case Above::Element: return p.parent->ToScreen(q);
        case Above::Canvas: return CanvasToScreen(q, p.scale, p.key.width, p.key.height);
        case Above::Object: break;
    }
    // A plain parent's transform is read live here, as the placement keeps no copy of it.
    return transform->parent()->TransformPoint(q);
}

std::optional<Vector3> RectTransform::ParentFromScreen(Vector3 screen) const {
    const Placement& p = _placement;
    switch (p.above) {
        case Above::Nothing: return screen;
        // The parent's FromScreen gives nullopt if it or an element above it is flattened, and
        // that passes down to the caller.
        case Above::Element: return p.parent->FromScreen(screen);
        case Above::Canvas: return ScreenToCanvas(screen, p.scale, p.key.width, p.key.height);
        case Above::Object: break;
    }
    return transform->parent()->InverseTransformPoint(screen);
}

std::optional<Vector3> RectTransform::FromScreen(Vector3 screen) const {
    const Placement& pl = _placement;
    if (pl.ownCanvas) return ScreenToCanvas(screen, pl.scale, pl.key.width, pl.key.height);
    auto p = ParentFromScreen(screen);
    if (!p) return std::nullopt;
    Vector3 s = pl.localScale;
    // A flattened element (scaled to zero, as a pop-up before it grows) covers no point at all.
    if (s.x == 0.0f || s.y == 0.0f) return std::nullopt;
    // These are the steps of ToScreen undone in reverse order. A zero z scale gives depth 0
    // instead of a division by zero.
    Vector3 q = glm::inverse(pl.localRotation) * (*p - pl.position);
    return Vector3(q.x / s.x, q.y / s.y, s.z == 0.0f ? 0.0f : q.z / s.z);
}

Vector3 RectTransform::LocalToScreen(Vector3 local) const {
    Placed();
    return ToScreen(local);
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screen) const {
    Placed();
    auto p = FromScreen(Vector3(screen, 0.0f));
    if (!p) return std::nullopt;
    return XY(*p);
}

std::optional<Vector2> RectTransform::ScreenToParentLocal(Vector2 screen) const {
    // A driving canvas has no parent units to map into, so the point comes back unchanged. The
    // call to Placed also refreshes what ParentFromScreen reads.
    if (Placed().ownCanvas) return screen;
    auto p = ParentFromScreen(Vector3(screen, 0.0f));
    if (!p) return std::nullopt;
    return XY(*p);
}

const std::array<Vector2, 4>& RectTransform::Corners() const {
    // The reference may be taken before Placed runs, because Place assigns into the same member.
    Placement& p = _placement;
    Placed();
    if (p.cornersReady) return p.corners;
    Vector2 lo = p.rect.min(), hi = p.rect.max();
    p.corners = {XY(ToScreen({lo.x, lo.y, 0})), XY(ToScreen({lo.x, hi.y, 0})), XY(ToScreen({hi.x, hi.y, 0})),
                 XY(ToScreen({hi.x, lo.y, 0}))};
    // The bounds are upright, so a rotated element gets a box larger than itself: a 100 by 100
    // square turned 45 degrees on screen spans about 141.
    lo = hi = p.corners[0];
    for (const Vector2& c : p.corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    p.screen = Rect::MinMax(lo, hi);
    // Under a plain object the corners follow transforms nothing here watches: worked out each time.
    p.cornersReady = p.fixedOnScreen;
    return p.corners;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const { return Corners(); }

Rect RectTransform::screenRect() const {
    // Called for its side effect of bringing the kept screen bounds up to date.
    Corners();
    return _placement.screen;
}

Vector2 RectTransform::screenCenter() const {
    const Placement& p = Placed();
    return XY(ToScreen(Vector3(p.rect.center(), 0.0f)));
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    const Placement& p = Placed();
    auto local = FromScreen(Vector3(screen, 0.0f));
    // The test is made in the element's own units, so a rotated element is hit on its real shape
    // and not on its screen bounds. A flattened one contains nothing.
    return local && p.rect.Contains(*local);
}

void RectTransform::Reflect() {
    using R = RectTransform;
    // Writes go through the setters, so a value set by name is synced like one set from code. The
    // size and screenCenter properties have no setter.
    Registrar<R>("RectTransform")
        .Property<Vector2>(
            "anchorMin", [](const R& r) { return r.anchorMin(); }, [](R& r, Vector2 v) { r.SetAnchorMin(v); })
        .Property<Vector2>(
            "anchorMax", [](const R& r) { return r.anchorMax(); }, [](R& r, Vector2 v) { r.SetAnchorMax(v); })
        .Property<Vector2>(
            "pivot", [](const R& r) { return r.pivot(); }, [](R& r, Vector2 v) { r.SetPivot(v); })
        .Property<Vector2>(
            "anchoredPosition", [](const R& r) { return r.anchoredPosition(); },
            [](R& r, Vector2 v) { r.SetAnchoredPosition(v); })
        .Property<Vector2>(
            "sizeDelta", [](const R& r) { return r.sizeDelta(); }, [](R& r, Vector2 v) { r.SetSizeDelta(v); })
        .Property<Vector2>(
            "offsetMin", [](const R& r) { return r.offsetMin(); }, [](R& r, Vector2 v) { r.SetOffsetMin(v); })
        .Property<Vector2>(
            "offsetMax", [](const R& r) { return r.offsetMax(); }, [](R& r, Vector2 v) { r.SetOffsetMax(v); })
        .Property<Vector2>("size", [](const R& r) { return r.rect().size(); })
        .Property<Vector2>("screenCenter", [](const R& r) { return r.screenCenter(); });
}

}  // namespace strata
