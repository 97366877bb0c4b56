#include "automation/InputCommands.h"

#include "automation/ValueEncoding.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <limits>

namespace strata {

namespace {

using Json = nlohmann::json;

// The finger a press uses; scripted touches that want to hold a finger meanwhile take others.
constexpr int kPressFinger = 0;

// Down at the element's centre in one frame, up in the next, both frames run here, so the
// answer comes once the press has taken effect. The event system decides what the finger hits:
// a covered, inactive or not interactable control does nothing. A live app runs the two frames
// itself, after the answer.
Json Press(CommandContext& ctx, const CommandArgs& args) {
    ctx.RequireEngine();
    std::string path = args.String("object");
    GameObject* go = ctx.Paths().Object(path);
    auto center = EventSystem::ScreenCenterOf(go);
    if (!center) throw CommandError("'" + path + "' is not a UI element on a screen-space canvas");
    InputFeed::FeedTouches({Touch{kPressFinger, *center, {0, 0}, TouchPhase::Began}});
    InputFeed::FeedTouches({Touch{kPressFinger, *center, {0, 0}, TouchPhase::Ended}});
    if (ctx.live()) return {{"frames", 0}, {"position", Json::array({center->x, center->y})}};
    ctx.StepFrame();
    ctx.StepFrame();
    return {{"frames", 2}, {"position", Json::array({center->x, center->y})}};
}

// The element's rectangle in screen pixels (origin bottom-left), the space `touch` takes.
Json RectCommand(CommandContext& ctx, const CommandArgs& args) {
    ctx.RequireEngine();
    std::string path = args.String("object");
    GameObject* go = ctx.Paths().Object(path);
    auto* rt = go && !go->IsDestroyed() ? go->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas || !canvas->isScreenSpace())
        throw CommandError("'" + path + "' is not a UI element on a screen-space canvas");
    const Rect r = rt->screenRect();
    return {{"x", ValueEncoding::ShortestFloat(r.x)},
            {"y", ValueEncoding::ShortestFloat(r.y)},
            {"width", ValueEncoding::ShortestFloat(r.width)},
            {"height", ValueEncoding::ShortestFloat(r.height)}};
}

TouchPhase PhaseOf(const std::string& phase) {
    if (phase == "Began") return TouchPhase::Began;
    if (phase == "Moved") return TouchPhase::Moved;
    if (phase == "Stationary") return TouchPhase::Stationary;
    if (phase == "Ended") return TouchPhase::Ended;
    throw CommandError("\"phase\" must be Began, Moved, Stationary or Ended");
}

Json TouchCommand(CommandContext& ctx, const CommandArgs& args) {
    ctx.RequireEngine();
    const Json& list = args.Require("touches");
    if (!list.is_array()) throw CommandError("\"touches\" must be an array of {id, x, y, phase}");
    std::vector<Touch> touches;
    for (const Json& t : list) {
        if (!t.is_object()) throw CommandError("each touch must be an object {id, x, y, phase}");
        CommandArgs touch(t);
        touch.OnlyKnown({"id", "x", "y", "phase"}, "a touch");
        touch.Require("id");
        int id = static_cast<int>(touch.Whole("id", 0, 0, std::numeric_limits<int>::max()));
        for (const Touch& other : touches)
            if (other.fingerId == id) throw CommandError("finger " + std::to_string(id) + " is given twice");
        Vector2 position{static_cast<float>(touch.Number("x")), static_cast<float>(touch.Number("y"))};
        touches.push_back(Touch{id, position, {0, 0}, PhaseOf(touch.String("phase"))});
    }
    InputFeed::FeedTouches(std::move(touches));
    return Json::object();
}

}  // namespace

void InputCommands::AddTo(CommandTable& table, CommandContext& ctx) {
    table.Add("press", [&ctx](const CommandArgs& a) { return Press(ctx, a); });
    table.Add("touch", [&ctx](const CommandArgs& a) { return TouchCommand(ctx, a); });
    table.Add("rect", [&ctx](const CommandArgs& a) { return RectCommand(ctx, a); });
}

}  // namespace strata
