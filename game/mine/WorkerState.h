#pragma once
// Where a miner is in its trip. Shared by the miners and the super miners; saved nowhere, but
// read and written by name (scene files, the automation driver).
#include "engine/reflect/Codec.h"

#include <cstdint>

namespace strata {

enum class WorkerState : std::int32_t {
    ComeToWork = 0,          // drop point -> layer entrance (comeToWorkPath)
    MoveToWorkingPoint = 1,  // layer route in to the working point (pathPoints)
    Working = 2,             // swinging the axe at the working point
    BackToTop = 3,           // layer route back out with a full cart
    BackToDropStone = 4,     // entrance -> drop point (backToDropStone)
    MoveNext = 5,            // no miner transition leads here
    None = 6,                // idle, waiting in the layer's release queue
    ComeFromHouse = 7,       // first walk, house -> layer entrance (commonPath)
    BackToHouse = 8,         // home along commonPath after the layer completed
};

}  // namespace strata

STRATA_ENUM_NAMES(strata::WorkerState, "ComeToWork", "MoveToWorkingPoint", "Working", "BackToTop", "BackToDropStone",
                  "MoveNext", "None", "ComeFromHouse", "BackToHouse");
