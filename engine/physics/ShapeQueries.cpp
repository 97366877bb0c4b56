/*
 * Answers whether two world shapes overlap and where a ray enters one. Overlap tests mostly reduce
 * to a squared distance between centres, segments or boxes, compared with the radii; box pairs use
 * separating axes instead. Ray tests work out the entry distance for each kind, and RaycastShape
 * turns it into a point and normal. Touching counts as overlap, while a ray that starts inside a
 * shape does not hit it. Ray directions must have unit length, since the sphere and capsule
 * formulas leave that factor out.
 */
#include "engine/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace strata {

namespace {

float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
float LengthSq(const Vector3& v) { return glm::dot(v, v); }

// Projects p on the line and clamps to the ends. For a segment from x = 0 to 2 and p at x = 3, the
// ratio 6 / 4 clamps to 1 and gives b. A segment of no length gives a.
Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float len = LengthSq(ab);
    if (len <= 0) return a;
    return a + ab * std::clamp(Dot(p - a, ab) / len, 0.0f, 1.0f);
}

// Squared distance between two segments (Ericson, Real-Time Collision Detection 5.1.9).
float SegmentSegmentSq(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    const float eps = 1e-12f;
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = LengthSq(d1), e = LengthSq(d2), f = Dot(d2, r);
    float s = 0, t = 0;
    // Segments shrunk to points are handled first, because a and e are divisors below.
    if (a <= eps && e <= eps) return LengthSq(r);
    if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Dot(d1, d2);
            float denom = a * e - b * b;
            // For parallel segments the divisor vanishes and many pairs are equally near, so s
            // starts at 0 and the steps below settle t and, if needed, s.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end, the old s no longer fits it, so s is solved again for
            // that end point. With (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0), t = -0.5 becomes 0, s
            // stays 1 and the result is 2.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return LengthSq((p1 + d1 * s) - (p2 + d2 * t));
}

// A point in the box's own frame.
Vector3 ToBox(const WorldShape& box, const Vector3& p) {
    Vector3 d = p - box.center;
    // Dot products undo the box's rotation only while its axes are perpendicular and of unit
    // length.
    return {Dot(d, box.axis[0]), Dot(d, box.axis[1]), Dot(d, box.axis[2])};
}

// Only the part beyond a face counts, so a point inside gives 0. With half sizes 1, the local
// point (3, 0.5, -2) exceeds by 2 and 1, giving 5.
float PointBoxSq(const WorldShape& box, const Vector3& p) {
    Vector3 l = ToBox(box, p);
    float sq = 0;
    for (int i = 0; i < 3; ++i) {
        float excess = std::abs(l[i]) - box.half[i];
        if (excess > 0) sq += excess * excess;
    }
    return sq;
}

// Squared distance from a segment to a box: the distance along the segment is a convex piecewise
// quadratic whose pieces change where a coordinate crosses a face; each piece is minimised exactly.
float SegmentBoxSq(const WorldShape& box, const Vector3& from, const Vector3& to) {
    Vector3 a = ToBox(box, from), d = ToBox(box, to) - a;
    // Room for both ends of the segment and two face crossings on each of three axes.
    float breaks[8];
    int n = 0;
    breaks[n++] = 0;
    breaks[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        // A coordinate that does not change crosses no face, and would divide by zero here.
        if (d[i] == 0) continue;
        for (float face : {-box.half[i], box.half[i]}) {
            float t = (face - a[i]) / d[i];
            if (t > 0 && t < 1) breaks[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)  // at most eight: insertion sort
        for (int j = i; j > 0 && breaks[j] < breaks[j - 1]; --j) std::swap(breaks[j], breaks[j - 1]);
    float best = PointBoxSq(box, from);
    for (int k = 0; k + 1 < n; ++k) {
        float t0 = breaks[k], t1 = breaks[k + 1];
        // Crossings can coincide, as when the segment passes through an edge, which leaves an
        // empty piece.
        if (t1 <= t0) continue;
        // No coordinate crosses a face within a piece, so its midpoint tells which faces count for
        // the whole piece.
        float mid = 0.5f * (t0 + t1);
        float qa = 0, qb = 0;
        for (int i = 0; i < 3; ++i) {
            float x = a[i] + d[i] * mid;
            float bound = x > box.half[i] ? box.half[i] : (x < -box.half[i] ? -box.half[i] : x);
            if (bound == x) continue;  // inside the slab over this piece
            qa += d[i] * d[i];
            qb += 2 * d[i] * (a[i] - bound);
        }
        // The lowest point of qa*t^2 + qb*t, held inside the piece. If qa is 0 the distance is
        // constant here and t0 serves. With half sizes 1, going from (-2,3,0) to (2,3,0), the
        // first piece gives t = 8 / 32 = 0.25 and squared distance 4.
        float t = qa > 0 ? std::clamp(-qb / (2 * qa), t0, t1) : t0;
        Vector3 l = a + d * t;
        float sq = 0;
        for (int i = 0; i < 3; ++i) {
            float excess = std::abs(l[i]) - box.half[i];
            if (excess > 0) sq += excess * excess;
        }
        best = std::min(best, sq);
        if (best == 0) break;
    }
    return best;
}

// Separating axis test of two oriented boxes (Ericson 4.4.1), touching counts as overlapping.
// Written out on plain floats: it runs for every box pair whose bounds meet, every step.
bool BoxBox(const WorldShape& A, const WorldShape& B) {
    // Parallel edges have a cross product near zero, where both sides of a test would be mere
    // rounding noise. The small addition keeps such an axis from separating boxes that overlap.
    const float eps = 1e-6f;
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i) {
        const Vector3& ai = A.axis[i];
        for (int j = 0; j < 3; ++j) {
            const Vector3& bj = B.axis[j];
            // R holds B's axes as seen from A, so every later test can work in A's frame.
            R[i][j] = ai.x * bj.x + ai.y * bj.y + ai.z * bj.z;
            AbsR[i][j] = std::fabs(R[i][j]) + eps;
        }
    }
    const Vector3 d = B.center - A.center;
    // The centre offset in A's frame. Each test compares its length along an axis with the reach
    // of both boxes there: aligned boxes of half size 1, 2.5 apart on x, are separate because 2.5
    // exceeds about 2.
    const float t0 = Dot(d, A.axis[0]), t1 = Dot(d, A.axis[1]), t2 = Dot(d, A.axis[2]);
    const float a0 = A.half.x, a1 = A.half.y, a2 = A.half.z;
    const float b0 = B.half.x, b1 = B.half.y, b2 = B.half.z;
    // A's faces.
    if (std::fabs(t0) > a0 + b0 * AbsR[0][0] + b1 * AbsR[0][1] + b2 * AbsR[0][2]) return false;
    if (std::fabs(t1) > a1 + b0 * AbsR[1][0] + b1 * AbsR[1][1] + b2 * AbsR[1][2]) return false;
    if (std::fabs(t2) > a2 + b0 * AbsR[2][0] + b1 * AbsR[2][1] + b2 * AbsR[2][2]) return false;
    // B's faces.
    if (std::fabs(t0 * R[0][0] + t1 * R[1][0] + t2 * R[2][0]) >
        a0 * AbsR[0][0] + a1 * AbsR[1][0] + a2 * AbsR[2][0] + b0)
        return false;
    if (std::fabs(t0 * R[0][1] + t1 * R[1][1] + t2 * R[2][1]) >
        a0 * AbsR[0][1] + a1 * AbsR[1][1] + a2 * AbsR[2][1] + b1)
        return false;
    if (std::fabs(t0 * R[0][2] + t1 * R[1][2] + t2 * R[2][2]) >
        a0 * AbsR[0][2] + a1 * AbsR[1][2] + a2 * AbsR[2][2] + b2)
        return false;
    // Cross products of the edges.
    if (std::fabs(t2 * R[1][0] - t1 * R[2][0]) > a1 * AbsR[2][0] + a2 * AbsR[1][0] + b1 * AbsR[0][2] + b2 * AbsR[0][1])
        return false;
    // Here the axis is A's axis 0 crossed with B's axis 1. Those two half sizes drop out as they
    // are perpendicular to it, and it needs no normalising because both sides scale alike.
    if (std::fabs(t2 * R[1][1] - t1 * R[2][1]) > a1 * AbsR[2][1] + a2 * AbsR[1][1] + b0 * AbsR[0][2] + b2 * AbsR[0][0])
        return false;
    if (std::fabs(t2 * R[1][2] - t1 * R[2][2]) > a1 * AbsR[2][2] + a2 * AbsR[1][2] + b0 * AbsR[0][1] + b1 * AbsR[0][0])
        return false;
    if (std::fabs(t0 * R[2][0] - t2 * R[0][0]) > a0 * AbsR[2][0] + a2 * AbsR[0][0] + b1 * AbsR[1][2] + b2 * AbsR[1][1])
        return false;
    if (std::fabs(t0 * R[2][1] - t2 * R[0][1]) > a0 * AbsR[2][1] + a2 * AbsR[0][1] + b0 * AbsR[1][2] + b2 * AbsR[1][0])
        return false;
    if (std::fabs(t0 * R[2][2] - t2 * R[0][2]) > a0 * AbsR[2][2] + a2 * AbsR[0][2] + b0 * AbsR[1][1] + b1 * AbsR[1][0])
        return false;
    if (std::fabs(t1 * R[0][0] - t0 * R[1][0]) > a0 * AbsR[1][0] + a1 * AbsR[0][0] + b1 * AbsR[2][2] + b2 * AbsR[2][1])
        return false;
    if (std::fabs(t1 * R[0][1] - t0 * R[1][1]) > a0 * AbsR[1][1] + a1 * AbsR[0][1] + b0 * AbsR[2][2] + b2 * AbsR[2][0])
        return false;
    if (std::fabs(t1 * R[0][2] - t0 * R[1][2]) > a0 * AbsR[1][2] + a1 * AbsR[0][2] + b0 * AbsR[2][1] + b1 * AbsR[2][0])
        return false;
    // None of the 15 axes separates them, which for two boxes proves overlap.
    return true;
}

bool Within(float sq, float r) { return sq <= r * r; }

}  // namespace

bool ShapesOverlap(const WorldShape& s, const WorldShape& t) {
    // Swapping puts the lower kind first, so each mixed pair is written once. This relies on the
    // enum order Sphere, Box, Capsule; another order would send pairs to the wrong case.
    if (s.kind > t.kind) return ShapesOverlap(t, s);
    switch (s.kind) {
        case ShapeKind::Sphere:
            switch (t.kind) {
                case ShapeKind::Sphere: return Within(LengthSq(s.center - t.center), s.radius + t.radius);
                case ShapeKind::Box: return Within(PointBoxSq(t, s.center), s.radius);
                case ShapeKind::Capsule:
                    return Within(LengthSq(s.center - ClosestOnSegment(s.center, t.a, t.b)), s.radius + t.radius);
            }
            break;
        case ShapeKind::Box:
            if (t.kind == ShapeKind::Box) {
                // Balls inside and around each box settle most pairs before the full test.
                float sq = LengthSq(t.center - s.center);
                // Half sizes (1,2,3) and (1,1,1) give an inner sum of 2 and an outer sum of about
                // 5.47. Only centre distances between those need BoxBox.
                float inner = std::min({s.half.x, s.half.y, s.half.z}) + std::min({t.half.x, t.half.y, t.half.z});
                if (sq <= inner * inner) return true;
                float outer = glm::length(s.half) + glm::length(t.half);
                if (sq > outer * outer) return false;
                return BoxBox(s, t);
            }
            // A capsule is every point within its radius of the segment a-b, so the distance to
            // that segment decides.
            return Within(SegmentBoxSq(s, t.a, t.b), t.radius);
        case ShapeKind::Capsule: return Within(SegmentSegmentSq(s.a, s.b, t.a, t.b), s.radius + t.radius);
    }
    return false;
}

// Narrows the range 0 to maxDistance to the part inside each slab, and misses once it is empty.
// Inv holds one over each direction component. A box spanning x 2 to 4 and a ray from 0 along x
// leave 2 to 4, so maxDistance 1 misses. Unlike the exact shape tests, an origin inside the box
// passes.
bool RaycastAabb(const Aabb& box, const Vector3& origin, const Vector3& inv, float maxDistance) {
    float t0 = 0, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        float n = (box.min[i] - origin[i]) * inv[i], f = (box.max[i] - origin[i]) * inv[i];
        // A zero direction component makes inv infinite, and zero times infinity is NaN. Off the
        // faces the infinities sort themselves out below.
        if (std::isnan(n) || std::isnan(f)) {  // parallel ray on a slab face
            if (origin[i] < box.min[i] || origin[i] > box.max[i]) return false;
            continue;
        }
        if (n > f) std::swap(n, f);
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1) return false;
    }
    return true;
}

namespace {

bool RaySphere(const Vector3& c, float r, const Vector3& o, const Vector3& d, float& t) {
    Vector3 m = o - c;
    // Solves t^2 + 2bt + cc = 0, where cc is positive outside the sphere and b is negative when
    // heading towards its centre. Radius 1 seen from 5 away gives b = -5, cc = 24 and a root of 1,
    // so t = 4.
    float b = Dot(m, d), cc = LengthSq(m) - r * r;
    if (cc <= 0) return false;  // starts inside
    if (b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return true;
}

bool RayBox(const WorldShape& box, const Vector3& o, const Vector3& d, float& t, Vector3& normal) {
    Vector3 lo = ToBox(box, o);
    // Turning the ray into the box's frame keeps lengths, so t found there also holds in world
    // space.
    Vector3 ld{Dot(d, box.axis[0]), Dot(d, box.axis[1]), Dot(d, box.axis[2])};
    bool inside = true;
    for (int i = 0; i < 3; ++i)
        if (std::abs(lo[i]) > box.half[i]) inside = false;
    if (inside) return false;
    // Starting at 0 keeps faces behind the origin from becoming the entry, and a box wholly behind
    // ends with tmax below 0.
    float tmin = 0, tmax = 1e30f;
    int entryAxis = -1;
    float entrySign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(ld[i]) < 1e-12f) {
            if (std::abs(lo[i]) > box.half[i]) return false;
            continue;
        }
        float inv = 1.0f / ld[i];
        float n = (-box.half[i] - lo[i]) * inv, f = (box.half[i] - lo[i]) * inv;
        // A ray going up an axis enters by the low face, whose normal points down it; the swap
        // below marks the opposite case.
        float sign = -1;
        if (n > f) {
            std::swap(n, f);
            sign = 1;
        }
        // The latest entry among the slabs is the real one. From local (-4, 0.5, 0) along +x with
        // half sizes 1, x gives 3 to 5, so t = 3 with the normal along -x.
        if (n > tmin) {
            tmin = n;
            entryAxis = i;
            entrySign = sign;
        }
        tmax = std::min(tmax, f);
        if (tmin > tmax) return false;
    }
    if (entryAxis < 0) return false;
    t = tmin;
    normal = box.axis[entryAxis] * entrySign;
    return true;
}

// Ray against a capsule: the nearest entry into its cylinder or either end sphere.
bool RayCapsule(const WorldShape& cap, const Vector3& o, const Vector3& d, float& t) {
    // After this check the origin is outside both end spheres too, so the nearest of the entries
    // below is where the ray enters the whole capsule.
    if (Within(LengthSq(o - ClosestOnSegment(o, cap.a, cap.b)), cap.radius)) return false;
    float best = 1e30f;
    bool found = false;
    float ts;
    if (RaySphere(cap.a, cap.radius, o, d, ts) && ts < best) best = ts, found = true;
    if (RaySphere(cap.b, cap.radius, o, d, ts) && ts < best) best = ts, found = true;
    Vector3 ba = cap.b - cap.a, oa = o - cap.a;
    float baba = LengthSq(ba);
    if (baba > 0) {
        float bard = Dot(ba, d), baoa = Dot(ba, oa), rdoa = Dot(d, oa), oaoa = LengthSq(oa);
        // The quadratic for an endless cylinder, multiplied by baba to avoid a division. qa nears
        // 0 as the ray becomes parallel to the axis; then only the end spheres can be hit.
        float qa = baba - bard * bard, qb = baba * rdoa - baoa * bard,
              qc = baba * oaoa - baoa * baoa - cap.radius * cap.radius * baba;
        float h = qb * qb - qa * qc;
        if (qa > 1e-12f && h >= 0) {
            float tc = (-qb - std::sqrt(h)) / qa;
            // Position along the axis, scaled so that 0 to baba lies between the ends; outside
            // that the spheres decide. For an axis (0,0,0)-(0,4,0), radius 1 and a ray from
            // (-5,1,0) along +x, tc = (80 - 16) / 16 = 4 and y = 4 of 16.
            float y = baoa + tc * bard;
            if (tc >= 0 && y > 0 && y < baba && tc < best) best = tc, found = true;
        }
    }
    if (found) t = best;
    return found;
}

}  // namespace

bool RaycastShape(const WorldShape& s, const Vector3& origin, const Vector3& direction, float maxDistance,
                  ShapeHit& hit) {
    float t = 0;
    Vector3 normal{0, 0, 0};
    bool ok = false;
    switch (s.kind) {
        case ShapeKind::Sphere:
            ok = RaySphere(s.center, s.radius, origin, direction, t);
            if (ok) normal = glm::normalize(origin + direction * t - s.center);
            break;
        case ShapeKind::Box: ok = RayBox(s, origin, direction, t, normal); break;
        case ShapeKind::Capsule:
            ok = RayCapsule(s, origin, direction, t);
            if (ok) {
                Vector3 p = origin + direction * t;
                // The nearest axis point gives the right normal on the side and on both round ends
                // alike.
                normal = glm::normalize(p - ClosestOnSegment(p, s.a, s.b));
            }
            break;
    }
    // The range is checked after the exact test, and hit is left untouched on a miss.
    if (!ok || t > maxDistance) return false;
    hit.distance = t;
    hit.point = origin + direction * t;
    hit.normal = normal;
    return true;
}

}  // namespace strata
