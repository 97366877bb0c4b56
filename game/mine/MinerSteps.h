#pragma once
// The steps the miners and the super miners share: walking a path one point at a time and
// turning toward the next point, and pushing their layer's working point further in. Each kind
// walks at its own pace, so the walk itself is handed in.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace strata {

class Transform;

class MinerSteps {
public:
    static constexpr float kArrival = 0.01f;  // closer than this to a point counts as there

    // Walks to points[index] and, once there, moves on to the next point inward and turns toward
    // it. True once the last point is reached; an index off the path counts as there.
    template <class WalkTo, class TurnTo>
    static bool Forward(const std::vector<Vector3>& points, int& index, WalkTo&& walk, TurnTo&& turn) {
        const int n = static_cast<int>(points.size());
        if (index >= 0 && index < n && !walk(points[index])) return false;
        if (index < n - 1) {
            ++index;
            turn(points[index]);
            return false;
        }
        return true;
    }

    // The same outward, toward point 0: true once point 0 is reached. An index past the end
    // starts from the last point; an empty path counts as walked.
    template <class WalkTo, class TurnTo>
    static bool Back(const std::vector<Vector3>& points, int& index, WalkTo&& walk, TurnTo&& turn) {
        const int n = static_cast<int>(points.size());
        if (index >= n) index = n - 1;
        if (index >= 0 && !walk(points[index])) return false;
        if (index > 0) {
            --index;
            turn(points[index]);
            return false;
        }
        return true;
    }

    // A short turn toward `target`, quicker while a boost runs. A new turn replaces one still
    // running, so two turns never fight over the rotation; `lookTarget` keeps where it looks.
    static void Turn(Transform* transform, TweenPtr& turn, Vector3& lookTarget, Vector3 target);

    // The layer's working point (an index into its pathPoints), nullptr for a layer the worker
    // manager does not have.
    static int* LayerWorkingIndex(int layer);
    // Pushes the layer's working point one path point in. Every 4th point saves the layer's
    // chunks; every 6th makes the layer due to fracture, which is returned.
    static bool Advance(int layer, int& workingIndex);
    // Fractures the layer when it is due, and it is due no longer.
    static void FractureIfDue(int layer, bool& due);
};

}  // namespace strata
