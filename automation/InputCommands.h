#pragma once
// Fingers on the screen: press and touch, through the input model and the event system.
#include "automation/CommandContext.h"
#include "automation/CommandTable.h"

namespace strata {

class InputCommands {
public:
    static void AddTo(CommandTable& table, CommandContext& context);
};

}  // namespace strata
