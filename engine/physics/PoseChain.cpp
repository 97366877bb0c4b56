/*
 * Folds a transform's local pose through its parents into a world pose and keeps a copy of every
 * local pose on the way. Still later compares the live chain with that copy, so a caller can skip
 * Read while nothing has changed.
 */
#include "engine/physics/PoseChain.h"

#include "engine/core/Transform.h"

#include <cstring>

namespace strata {

Pose PoseChain::Read(const Transform* t) {
    _links.clear();
    if (!t) return Pose{};
    Pose pose{t->localPosition, t->localRotation, t->localScale};
    _links.push_back({t, t->localPosition, t->localRotation, t->localScale});
    for (const Transform* a = t->parent(); a; a = a->parent()) {
        _links.push_back({a, a->localPosition, a->localRotation, a->localScale});
        // The parent scales, then turns, then shifts the child's position. Without rotation,
        // parent scale 2 and position 5 take a child at 3 to 11.
        pose.position = a->localRotation * (a->localScale * pose.position) + a->localPosition;
        pose.rotation = a->localRotation * pose.rotation;
        pose.scale = a->localScale * pose.scale;
    }
    return pose;
}

bool PoseChain::Still(const Transform* t) const {
    if (!t) return _links.empty();
    const std::size_t n = _links.size();
    // An empty chain matches no real transform, so a cleared chain calls for a new Read.
    if (n == 0 || _links[0].transform != t) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const Link& link = _links[i];
        const Transform* at = link.transform;
        // The parent is compared before the loop moves up, so a remembered pointer is followed
        // only once its live child still names it. The null after the last link also catches a
        // root that has gained a parent.
        const Transform* parent = i + 1 < n ? _links[i + 1].transform : nullptr;
        // Bytewise: exact, and cheaper than comparing float by float.
        // NOLINTBEGIN(bugprone-suspicious-memory-comparison): the same bits or not, -0 and NaN included
        if (at->parent() != parent || std::memcmp(&at->localPosition, &link.position, sizeof(Vector3)) != 0 ||
            std::memcmp(&at->localRotation, &link.rotation, sizeof(Quaternion)) != 0 ||
            std::memcmp(&at->localScale, &link.scale, sizeof(Vector3)) != 0)
            return false;
        // NOLINTEND(bugprone-suspicious-memory-comparison)
    }
    return true;
}

}  // namespace strata
