#include "platform/headless/InputCommands.h"

namespace strata {

namespace {

using Json = nlohmann::json;

// The UI model and the input feed join here once the engine has them: `press` puts a finger down
// at the element's centre (EventSystem::ScreenCenterOf), runs that frame, lifts it on the next
// and runs that one too, so the answer comes once the press has taken effect.
Json Press(SimContext& ctx, const CommandArgs& args) {
    ctx.RequireEngine();
    ctx.Paths().Object(args.String("object"));
    throw CommandError("the UI model is not available");
}

Json Touch(SimContext& ctx, const CommandArgs& args) {
    ctx.RequireEngine();
    const Json& touches = args.Require("touches");
    if (!touches.is_array()) throw CommandError("\"touches\" must be an array of {id, x, y, phase}");
    for (const Json& t : touches) {
        CommandArgs touch(t);
        if (!t.is_object()) throw CommandError("each touch must be an object {id, x, y, phase}");
        touch.OnlyKnown({"id", "x", "y", "phase"}, "a touch");
        touch.Whole("id", 0);
        touch.Number("x");
        touch.Number("y");
        std::string phase = touch.String("phase");
        if (phase != "Began" && phase != "Moved" && phase != "Stationary" && phase != "Ended")
            throw CommandError("\"phase\" must be Began, Moved, Stationary or Ended");
    }
    throw CommandError("the input model is not available");
}

}  // namespace

void InputCommands::AddTo(CommandTable& table, SimContext& ctx) {
    table.Add("press", [&ctx](const CommandArgs& a) { return Press(ctx, a); });
    table.Add("touch", [&ctx](const CommandArgs& a) { return Touch(ctx, a); });
}

}  // namespace strata
