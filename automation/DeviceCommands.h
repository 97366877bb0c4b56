#pragma once
// Device life: launch, quit, run, run_until, app events and the wall clock.
#include "automation/CommandContext.h"
#include "automation/CommandTable.h"

namespace strata {

class DeviceCommands {
public:
    static void AddTo(CommandTable& table, CommandContext& context);
};

}  // namespace strata
