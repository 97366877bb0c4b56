#pragma once
// The options of a `launch` command, read and checked: what the app is told, and what the
// device itself does (its frame rate, its clock's offset).
#include "automation/DrivenApp.h"

#include <nlohmann/json.hpp>

namespace strata {

struct LaunchRequest {
    LaunchOptions app;
    double frameRate = 30.0;
    int utcOffsetMinutes = 0;

    // Throws CommandError naming the option at fault.
    static LaunchRequest FromJson(const nlohmann::json& options);

    static constexpr double kMaxFrameRate = 1000.0;
};

}  // namespace strata
