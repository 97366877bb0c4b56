#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace strata {

namespace {
Vector2 XY(const Vector3& v) { return {v.x, v.y}; }
}  // namespace

// ---- Layout ----

Canvas* RectTransform::DrivingCanvas() const {
    auto* c = gameObject->GetComponent<Canvas>();
    return c && c->drivesTransform() ? c : nullptr;
}

RectTransform* RectTransform::parentRectTransform() const {
    Transform* p = transform->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject->GetComponentInParent<Canvas>(); }

Rect RectTransform::parentRect() const {
    Transform* p = transform->parent();
    if (!p) return {};
    if (auto* prt = p->gameObject()->GetComponent<RectTransform>()) return prt->rect();
    if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->drivesTransform()) {
        Vector2 s = c->size();
        return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    }
    return {};  // under a plain object: laid out around its origin
}

Rect RectTransform::rect() const {
    if (Canvas* c = DrivingCanvas()) {
        Vector2 s = c->size();
        return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    }
    Vector2 size = parentRect().size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    Rect parent = parentRect();
    return parent.min() + parent.size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

Vector2 RectTransform::anchoredPosition() const {
    if (!_synced) return _anchoredPosition;
    Vector2 local = XY(transform->localPosition);
    if (local == _syncedLocal) return _anchoredPosition;
    // Moved through the transform since the last sync: after a re-parent that kept the world
    // position, the new place is measured from the new anchors; otherwise the move is added.
    if (transform->parent() != _syncedParent) return local - AnchorReference();
    return _anchoredPosition + (local - _syncedLocal);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + _sizeDelta * (Vector2(1, 1) - _pivot); }

// ---- Changes ----

void RectTransform::Sync() {
    if (Canvas* c = DrivingCanvas()) {
        c->ApplyToTransform();
    } else {
        _anchoredPosition = anchoredPosition();
        Vector2 p = AnchorReference() + _anchoredPosition;
        transform->localPosition.x = p.x;
        transform->localPosition.y = p.y;
    }
    _syncedLocal = XY(transform->localPosition);
    _syncedParent = transform->parent();
    _synced = true;
}

void RectTransform::SyncUnder(Transform* t) {
    for (Transform* child : t->children()) {
        if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) rt->SyncTree();
        else SyncUnder(child);
    }
}

void RectTransform::SyncChildren() { SyncUnder(transform); }

void RectTransform::SyncTree() {
    Sync();
    SyncChildren();
}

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
    SyncTree();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    LayoutChanged();
    _sizeDelta = v;
    LayoutChanged();
    SyncChildren();  // their anchors span a different rectangle now
}

void RectTransform::SetOffsetMin(Vector2 v) {
    LayoutChanged();
    Vector2 shift = v - offsetMin();
    _sizeDelta -= shift;
    LayoutChanged();
    SetAnchoredPosition(anchoredPosition() + shift * (Vector2(1, 1) - _pivot));
    SyncChildren();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    LayoutChanged();
    Vector2 shift = v - offsetMax();
    _sizeDelta += shift;
    LayoutChanged();
    SetAnchoredPosition(anchoredPosition() + shift * _pivot);
    SyncChildren();
}

void RectTransform::Stretch() {
    LayoutChanged();
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {0, 0};
    LayoutChanged();
    SetAnchoredPosition({0, 0});
    SyncChildren();
}

// ---- Screen mapping ----

Vector3 RectTransform::ParentToScreen(Vector3 p) const {
    Transform* parent = transform->parent();
    if (!parent) return p;
    if (auto* prt = parent->gameObject()->GetComponent<RectTransform>()) return prt->LocalToScreen(p);
    if (auto* c = parent->gameObject()->GetComponent<Canvas>(); c && c->drivesTransform()) return c->CanvasToScreen(p);
    return parent->TransformPoint(p);
}

std::optional<Vector3> RectTransform::ScreenToParent(Vector3 screen) const {
    Transform* parent = transform->parent();
    if (!parent) return screen;
    if (auto* prt = parent->gameObject()->GetComponent<RectTransform>()) return prt->FromScreen(screen);
    if (auto* c = parent->gameObject()->GetComponent<Canvas>(); c && c->drivesTransform()) return c->ScreenToCanvas(screen);
    return parent->InverseTransformPoint(screen);
}

Vector3 RectTransform::LocalToScreen(Vector3 local) const {
    if (Canvas* c = DrivingCanvas()) return c->CanvasToScreen(local);
    Vector3 p = transform->localRotation * (local * transform->localScale) + Vector3(LocalPosition2D(), transform->localPosition.z);
    return ParentToScreen(p);
}

std::optional<Vector3> RectTransform::FromScreen(Vector3 screen) const {
    if (Canvas* c = DrivingCanvas()) return c->ScreenToCanvas(screen);
    auto p = ScreenToParent(screen);
    if (!p) return std::nullopt;
    Vector3 s = transform->localScale;
    // A flattened element (scaled to zero, as a pop-up before it grows) covers no point at all.
    if (s.x == 0.0f || s.y == 0.0f) return std::nullopt;
    Vector3 q = glm::inverse(transform->localRotation) * (*p - Vector3(LocalPosition2D(), transform->localPosition.z));
    return Vector3(q.x / s.x, q.y / s.y, s.z == 0.0f ? 0.0f : q.z / s.z);
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screen) const {
    auto p = FromScreen(Vector3(screen, 0.0f));
    if (!p) return std::nullopt;
    return XY(*p);
}

std::optional<Vector2> RectTransform::ScreenToParentLocal(Vector2 screen) const {
    if (DrivingCanvas()) return screen;
    auto p = ScreenToParent(Vector3(screen, 0.0f));
    if (!p) return std::nullopt;
    return XY(*p);
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    Vector2 lo = r.min(), hi = r.max();
    return {XY(LocalToScreen({lo.x, lo.y, 0})), XY(LocalToScreen({lo.x, hi.y, 0})), XY(LocalToScreen({hi.x, hi.y, 0})),
            XY(LocalToScreen({hi.x, lo.y, 0}))};
}

Rect RectTransform::screenRect() const {
    auto corners = GetWorldCorners();
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::MinMax(lo, hi);
}

Vector2 RectTransform::screenCenter() const { return XY(LocalToScreen(Vector3(rect().center(), 0.0f))); }

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    auto local = ScreenToLocal(screen);
    return local && rect().Contains(*local);
}

void RectTransform::Reflect() {
    using R = RectTransform;
    Registrar<R>("RectTransform")
        .Property<Vector2>("anchorMin", [](const R& r) { return r.anchorMin(); }, [](R& r, Vector2 v) { r.SetAnchorMin(v); })
        .Property<Vector2>("anchorMax", [](const R& r) { return r.anchorMax(); }, [](R& r, Vector2 v) { r.SetAnchorMax(v); })
        .Property<Vector2>("pivot", [](const R& r) { return r.pivot(); }, [](R& r, Vector2 v) { r.SetPivot(v); })
        .Property<Vector2>("anchoredPosition", [](const R& r) { return r.anchoredPosition(); },
                           [](R& r, Vector2 v) { r.SetAnchoredPosition(v); })
        .Property<Vector2>("sizeDelta", [](const R& r) { return r.sizeDelta(); }, [](R& r, Vector2 v) { r.SetSizeDelta(v); })
        .Property<Vector2>("offsetMin", [](const R& r) { return r.offsetMin(); }, [](R& r, Vector2 v) { r.SetOffsetMin(v); })
        .Property<Vector2>("offsetMax", [](const R& r) { return r.offsetMax(); }, [](R& r, Vector2 v) { r.SetOffsetMax(v); })
        .Property<Vector2>("size", [](const R& r) { return r.rect().size(); })
        .Property<Vector2>("screenCenter", [](const R& r) { return r.screenCenter(); });
}

}  // namespace strata
