#pragma once
// The save as one text: save_export answers it, save_import replaces the save with one (only
// while no game runs, after a backup of the current save).
#include "automation/CommandContext.h"
#include "automation/CommandTable.h"

namespace strata {

class SaveCommands {
public:
    static void AddTo(CommandTable& table, CommandContext& context);
};

}  // namespace strata
