#pragma once
// Reading and changing state: get, set, call, find, tree, scene.
#include "automation/CommandTable.h"
#include "automation/SimContext.h"

namespace strata {

class StateCommands {
public:
    static void AddTo(CommandTable& table, SimContext& context);
};

}  // namespace strata
