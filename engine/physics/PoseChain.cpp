#include "engine/physics/PoseChain.h"

#include "engine/core/Transform.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace strata {

namespace {
// Bitwise equality: exact (-0 and NaN included), and with a fixed size the copies compile to a
// few loads instead of a call to memcmp, which this, asked of every link of every still
// collider's chain, spent most of its time in.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(sizeof(T) % sizeof(std::uint32_t) == 0);
    std::array<std::uint32_t, sizeof(T) / sizeof(std::uint32_t)> x, y;
    std::memcpy(x.data(), &a, sizeof(T));
    std::memcpy(y.data(), &b, sizeof(T));
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < x.size(); ++i) differ |= x[i] ^ y[i];
    return differ == 0;
}
}  // namespace

Pose PoseChain::Read(const Transform* t) {
    _links.clear();
    if (!t) return Pose{};
    Pose pose{t->localPosition, t->localRotation, t->localScale};
    _links.push_back({t, t->localPosition, t->localRotation, t->localScale});
    for (const Transform* a = t->parent(); a; a = a->parent()) {
        _links.push_back({a, a->localPosition, a->localRotation, a->localScale});
        pose.position = a->localRotation * (a->localScale * pose.position) + a->localPosition;
        pose.rotation = a->localRotation * pose.rotation;
        pose.scale = a->localScale * pose.scale;
    }
    return pose;
}

bool PoseChain::Still(const Transform* t) const {
    if (!t) return _links.empty();
    const std::size_t n = _links.size();
    if (n == 0 || _links[0].transform != t) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const Link& link = _links[i];
        const Transform* at = link.transform;
        const Transform* parent = i + 1 < n ? _links[i + 1].transform : nullptr;
        if (at->parent() != parent || !SameBits(at->localPosition, link.position) ||
            !SameBits(at->localRotation, link.rotation) || !SameBits(at->localScale, link.scale))
            return false;
    }
    return true;
}

}  // namespace strata
