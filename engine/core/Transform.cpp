/*
 * Computes world poses by walking up the parent chain and keeps the object tree linked in both
 * directions. No world value is cached, so moving a parent shows at once in its descendants, at
 * the cost of a walk per read. SetParent changes the parent's child list and the child's parent
 * pointer together.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/SiblingNames.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace strata {

Matrix4 Transform::localToWorldMatrix() const {
    // Scale applies first, then rotation, then translation, the order TransformPoint follows too:
    // with scale 2 and position 5 on x, unrotated, local x 1 becomes 7.
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(Matrix4(1.0f), localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localRotation * (local * localScale) + localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes TransformPoint in reverse, outermost parent first. An axis scaled to zero can't be
    // inverted and yields 0.
    Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = glm::inverse(localRotation) * (p - localPosition);
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(p.x, localScale.x), safeDiv(p.y, localScale.y), safeDiv(p.z, localScale.z)};
}

// Multiplied per axis without regard to rotation, so it is inexact under a rotated parent with
// uneven scale.
Vector3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * localScale : localScale; }

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
    Vector3 dir = worldTarget - position();
    // Compares squared length: a target within about a millionth of a unit gives no usable
    // direction, and the rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Parenting to itself or a descendant would close a loop, and walks up the chain would never
    // end.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(this))) return;
    // Read before the link changes, since these getters go through the current parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Scene* oldScene = _gameObject->scene();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parent = parent;
    ++s_hierarchyVersion;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 2 under a parent of scale 4 becomes local 0.5; where the parent's axis is
        // zero the world value is kept.
        Vector3 ps = _parent ? _parent->lossyScale() : Vector3(1.0f);
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    _gameObject->OnParentChanged(oldScene);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the size counts only the others and means the end: moving A to
    // 2 in A, B, C gives B, C, A. SetAsLastSibling relies on this.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Leading or doubled slashes are skipped; an empty path returns this transform.
        if (part.empty()) continue;
        current = sibling::Find(current->_children, part,
                                [](const Transform* c) -> const std::string& { return c->_gameObject->name; });
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

}  // namespace strata
