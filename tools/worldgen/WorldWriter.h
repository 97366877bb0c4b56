#pragma once
// Turns a world's layout into the object tree the mine components read (game/mine/WORLD-FORMAT.md):
// the world manager with its level data, the layers with their stones and completion volumes,
// one path object per layer, the outer stones, points, rig, scenery and the worker manager.
#include "tools/worldgen/MineLayout.h"
#include "tools/worldgen/WorldDescription.h"

#include <nlohmann/json.hpp>

namespace strata::worldgen {

class WorldWriter {
public:
    static nlohmann::ordered_json Write(const WorldDescription& d, const MineLayout& layout);
};

}  // namespace strata::worldgen
