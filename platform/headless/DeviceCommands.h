#pragma once
// Device life: launch, quit, run, run_until, app events and the wall clock.
#include "platform/headless/CommandTable.h"
#include "platform/headless/SimContext.h"

namespace strata {

class DeviceCommands {
public:
    static void AddTo(CommandTable& table, SimContext& context);
};

}  // namespace strata
