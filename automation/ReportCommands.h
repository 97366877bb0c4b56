#pragma once
// What the game sent out: the store, the log, and the records of the outside services.
#include "automation/CommandContext.h"
#include "automation/CommandTable.h"

namespace strata {

class ReportCommands {
public:
    static void AddTo(CommandTable& table, CommandContext& context);
};

}  // namespace strata
