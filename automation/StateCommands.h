#pragma once
// Reading and changing state: get, set, call, find, tree, scene.
#include "automation/CommandTable.h"
#include "automation/CommandContext.h"

namespace strata {

class StateCommands {
public:
    static void AddTo(CommandTable& table, CommandContext& context);
};

}  // namespace strata
