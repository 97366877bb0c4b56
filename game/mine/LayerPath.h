#pragma once
// The walking paths of one layer, as world positions. The object carrying it is the layer's
// "path object" that the world switches on and off; the points work either way.
#include "engine/core/Component.h"

#include <vector>

namespace strata {

class LayerPath : public Component {
public:
    std::vector<Vector3> commonPath;       // house -> layer entrance
    std::vector<Vector3> comeToWorkPath;   // drop point -> layer entrance
    std::vector<Vector3> backToDropStone;  // [0] is the drop point; walked from the last point down to 0
    std::vector<Vector3> workingPath;      // the mining route as authored
    std::vector<Vector3> pathPoints;       // the route really walked: workingPath with midpoints

    // pathPoints = w0, mid(w0,w1), w1, ..., w(n-1). Done when the world loads, so a path object
    // that starts inactive is ready too.
    void UpdatePathPoints();

    void Awake() override;

    static void Reflect();
};

}  // namespace strata
