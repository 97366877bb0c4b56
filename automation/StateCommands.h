#pragma once
// Reading and changing state: get, set, call, find, tree, scene.
#include "automation/CommandContext.h"
#include "automation/CommandTable.h"

namespace strata {

class StateCommands {
public:
    static void AddTo(CommandTable& table, CommandContext& context);
};

}  // namespace strata
