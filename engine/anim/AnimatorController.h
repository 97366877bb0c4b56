#pragma once
// A parsed animator controller (content/anim/NAME.json): boolean parameters with their defaults,
// states with clip lengths and events, and transitions guarded by parameter conditions.
//
//   {"parameters": {"Working": false},
//    "defaultState": "Walk",                      (optional: the first state)
//    "states": [{"name": "Walk", "length": 0.8, "loop": true},          ("loop" defaults to false)
//               {"name": "Work", "length": 1.0, "loop": true,
//                "events": [{"time": 0.45, "function": "AxeMoveDown"}]}],
//    "transitions": [{"from": "Walk", "to": "Work", "conditions": [{"parameter": "Working", "value": true}]},
//                    {"from": "Any", "to": "Walk", "conditions": [...], "exitTime": null}]}
//
// "exitTime", when a number, also requires the current state's normalized time to have reached it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace strata {

struct AnimatorEvent {
    double time = 0;
    std::string function;
};

struct AnimatorState {
    std::string name;
    double length = 1;
    bool loop = false;
    std::vector<AnimatorEvent> events;  // sorted by time, file order among equal times
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

struct AnimatorTransition {
    static constexpr int kAny = -1;
    int from = kAny;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<double> exitTime;
};

class AnimatorController {
public:
    // nullptr and a reason when the text is not a valid controller.
    static std::shared_ptr<const AnimatorController> Parse(const std::string& text, std::string& error);

    std::map<std::string, bool> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;
    // Per state: the transitions that can leave it (its own and Any), in file order.
    std::vector<std::vector<int>> candidates;

    int FindState(const std::string& name) const;
};

}  // namespace strata
