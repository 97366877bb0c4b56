#pragma once
// Position, rotation and scale of an object, relative to its parent.
#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace strata {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : _gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1, 1, 1};

    GameObject* gameObject() const { return _gameObject; }

    // World space. Here so that an object at the root (most moving ones: miners, pieces) pays
    // for no call.
    Vector3 position() const { return _parent ? _parent->TransformPoint(localPosition) : localPosition; }
    void SetPosition(const Vector3& p) { localPosition = _parent ? _parent->InverseTransformPoint(p) : p; }
    Quaternion rotation() const { return _parent ? _parent->rotation() * localRotation : localRotation; }
    void SetRotation(const Quaternion& q) {
        localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * q) : q;
    }
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation); }
    void SetLocalEulerAngles(const Vector3& e) { localRotation = math::Euler(e); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * math::Forward(); }
    Vector3 up() const { return rotation() * math::Up(); }
    Vector3 right() const { return rotation() * math::Right(); }

    Matrix4 localToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees) { localRotation = localRotation * math::Euler(eulerDegrees); }
    void LookAt(const Vector3& worldTarget, const Vector3& up = Vector3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const { return _parent; }
    // Keeps the world pose by default, as a re-parent in an editor would.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Finds a descendant by a slash-separated path of names ("Body/Axe").
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    // Rises with every re-parent anywhere, so layouts cached against the hierarchy know to redo.
    static std::uint64_t HierarchyVersion() { return s_hierarchyVersion; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    static inline std::uint64_t s_hierarchyVersion = 1;
};

}  // namespace strata
