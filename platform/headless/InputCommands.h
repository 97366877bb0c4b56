#pragma once
// Fingers on the screen: press and touch, through the input model and the event system.
#include "platform/headless/CommandTable.h"
#include "platform/headless/SimContext.h"

namespace strata {

class InputCommands {
public:
    static void AddTo(CommandTable& table, SimContext& context);
};

}  // namespace strata
