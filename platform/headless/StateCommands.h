#pragma once
// Reading and changing state: get, set, call, find, tree, scene.
#include "platform/headless/CommandTable.h"
#include "platform/headless/SimContext.h"

namespace strata {

class StateCommands {
public:
    static void AddTo(CommandTable& table, SimContext& context);
};

}  // namespace strata
