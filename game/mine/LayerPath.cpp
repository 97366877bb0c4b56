/*
 * Derives the walked route of a layer from its authored one by putting a midpoint between
 * neighbours.
 */
#include "game/mine/LayerPath.h"

#include "engine/reflect/Reflect.h"

namespace strata {

void LayerPath::UpdatePathPoints() {
    pathPoints.clear();
    // Three points A, B, C give five: A, mid AB, B, mid BC, C. The empty case is separate because
    // 0 * 2 - 1 would wrap around in an unsigned size.
    pathPoints.reserve(workingPath.empty() ? 0 : workingPath.size() * 2 - 1);
    for (std::size_t i = 0; i < workingPath.size(); ++i) {
        pathPoints.push_back(workingPath[i]);
        if (i + 1 < workingPath.size()) pathPoints.push_back((workingPath[i] + workingPath[i + 1]) * 0.5f);
    }
}

void LayerPath::Awake() { UpdatePathPoints(); }

void LayerPath::Reflect() {
    Registrar<LayerPath>("LayerPath")
        .Field("commonPath", &LayerPath::commonPath)
        .Field("comeToWorkPath", &LayerPath::comeToWorkPath)
        .Field("backToDropStone", &LayerPath::backToDropStone)
        .Field("workingPath", &LayerPath::workingPath)
        .Field("pathPoints", &LayerPath::pathPoints)
        .Operation("UpdatePathPoints", &LayerPath::UpdatePathPoints);
}

}  // namespace strata
