/*
 * Turns the JSON text of a controller into the structure the animator plays, or into a reason why
 * it can't. States are read before the default state and the transitions, because those name
 * states and are stored as indexes into the list. Helpers throw Invalid at the first mistake, with
 * the place in the file spelled out, and Parse catches it and returns nullptr. Once everything is
 * checked, Parse works out for each state which transitions can leave it, so that the animator
 * need not search them all while playing.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace strata {

namespace {

using nlohmann::json;

// Carries the reason from any depth of the helpers to the one catch in Parse.
struct Invalid {
    std::string reason;
};

// The result refers into the parsed document, so it is valid only while that document lives.
const json& Member(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) throw Invalid{where + " has no \"" + key + "\""};
    return *it;
}

std::string Text(const json& object, const char* key, const std::string& where) {
    const json& value = Member(object, key, where);
    // The type is tested before get, which would otherwise throw the JSON library's own exception,
    // and Parse catches only Invalid.
    if (!value.is_string() || value.get<std::string>().empty()) throw Invalid{where + "." + key + " must be a name"};
    return value.get<std::string>();
}

AnimatorState ReadState(const json& s, const std::string& where) {
    if (!s.is_object()) throw Invalid{where + " must be an object"};
    AnimatorState state;
    state.name = Text(s, "name", where);
    const json& length = Member(s, "length", where);
    // Zero is refused because the animator divides by the length.
    if (!length.is_number() || length.get<double>() <= 0) throw Invalid{where + ".length must be a positive number"};
    // Set before the events are read, since their times are checked against it: a length of 0.8
    // accepts times from 0 to 0.8, both included.
    state.length = length.get<double>();
    if (auto it = s.find("loop"); it != s.end()) {
        if (!it->is_boolean()) throw Invalid{where + ".loop must be true or false"};
        state.loop = it->get<bool>();
    }
    if (auto it = s.find("events"); it != s.end()) {
        if (!it->is_array()) throw Invalid{where + ".events must be an array"};
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& e = (*it)[i];
            std::string at = where + ".events[" + std::to_string(i) + "]";
            if (!e.is_object()) throw Invalid{at + " must be an object"};
            const json& time = Member(e, "time", at);
            if (!time.is_number() || time.get<double>() < 0 || time.get<double>() > state.length)
                throw Invalid{at + ".time must lie between 0 and the state's length"};
            state.events.push_back({time.get<double>(), Text(e, "function", at)});
        }
        // The animator fires events in list order, so this order is also the order of the calls
        // within a frame.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
    }
    return state;
}

}  // namespace

int AnimatorController::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text, std::string& error) {
    // With exceptions turned off, bad text comes back as a discarded value.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "the file is not valid JSON";
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    try {
        if (!root.is_object()) throw Invalid{"the file must hold a JSON object"};
        if (auto it = root.find("parameters"); it != root.end()) {
            if (!it->is_object()) throw Invalid{"\"parameters\" must be an object of true/false values"};
            for (auto p = it->begin(); p != it->end(); ++p) {
                if (!p->is_boolean()) throw Invalid{"parameter '" + p.key() + "' must be true or false"};
                controller->parameters[p.key()] = p->get<bool>();
            }
        }
        const json& states = Member(root, "states", "the controller");
        // At least one state is required, so defaultState, which is 0 unless the file names
        // another, is a valid index.
        if (!states.is_array() || states.empty()) throw Invalid{"\"states\" must be a non-empty array"};
        for (std::size_t i = 0; i < states.size(); ++i) {
            AnimatorState s = ReadState(states[i], "states[" + std::to_string(i) + "]");
            // FindState returns the first match, so a second state of the same name could never be
            // reached by a transition.
            if (controller->FindState(s.name) >= 0) throw Invalid{"state '" + s.name + "' is listed twice"};
            controller->states.push_back(std::move(s));
        }
        if (auto it = root.find("defaultState"); it != root.end()) {
            if (!it->is_string()) throw Invalid{"\"defaultState\" must name a state"};
            controller->defaultState = controller->FindState(it->get<std::string>());
            if (controller->defaultState < 0)
                throw Invalid{"the default state '" + it->get<std::string>() + "' is not a state"};
        }
        if (auto it = root.find("transitions"); it != root.end()) {
            if (!it->is_array()) throw Invalid{"\"transitions\" must be an array"};
            for (std::size_t i = 0; i < it->size(); ++i) {
                const json& t = (*it)[i];
                std::string at = "transitions[" + std::to_string(i) + "]";
                if (!t.is_object()) throw Invalid{at + " must be an object"};
                AnimatorTransition tr;
                std::string from = Text(t, "from", at), to = Text(t, "to", at);
                // "Any" is a reserved word here. kAny is -1, the same as FindState's answer for an
                // unknown name, so the check below looks at the text as well as the index.
                tr.from = from == "Any" ? AnimatorTransition::kAny : controller->FindState(from);
                tr.to = controller->FindState(to);
                if (from != "Any" && tr.from < 0) throw Invalid{at + ".from: no state '" + from + "'"};
                if (tr.to < 0) throw Invalid{at + ".to: no state '" + to + "'"};
                if (auto c = t.find("conditions"); c != t.end()) {
                    if (!c->is_array()) throw Invalid{at + ".conditions must be an array"};
                    for (std::size_t k = 0; k < c->size(); ++k) {
                        const json& cond = (*c)[k];
                        std::string cat = at + ".conditions[" + std::to_string(k) + "]";
                        if (!cond.is_object()) throw Invalid{cat + " must be an object"};
                        // A condition without a "value" asks for true. The parameter need not be
                        // declared in the file: the animator reads an unknown name as false, so
                        // such a condition fails until the name is set.
                        AnimatorCondition ac{Text(cond, "parameter", cat), true};
                        if (auto v = cond.find("value"); v != cond.end()) {
                            if (!v->is_boolean()) throw Invalid{cat + ".value must be true or false"};
                            ac.value = v->get<bool>();
                        }
                        tr.conditions.push_back(std::move(ac));
                    }
                }
                // Null means the same as leaving it out. There is no upper limit: 2.5 on a looping
                // state waits for two and a half passes, while a state played once stops at 1 and
                // never gets there.
                if (auto e = t.find("exitTime"); e != t.end() && !e->is_null()) {
                    if (!e->is_number() || e->get<double>() < 0)
                        throw Invalid{at + ".exitTime must be a number or null"};
                    tr.exitTime = e->get<double>();
                }
                controller->transitions.push_back(std::move(tr));
            }
        }
    } catch (const Invalid& bad) {
        error = bad.reason;
        return nullptr;
    }
    // With Walk as 0 and Work as 1, and transitions Walk to Work and Any to Walk, Walk gets {0}
    // and Work gets {1}. Indexes are added in rising order, which gives earlier transitions
    // priority. A transition that names its own state as both ends is kept; only Any skips it.
    controller->candidates.resize(controller->states.size());
    for (std::size_t s = 0; s < controller->states.size(); ++s)
        for (std::size_t i = 0; i < controller->transitions.size(); ++i) {
            const auto& t = controller->transitions[i];
            // From Any, a transition never re-enters the state that is already playing.
            bool fromHere =
                t.from == static_cast<int>(s) || (t.from == AnimatorTransition::kAny && t.to != static_cast<int>(s));
            if (fromHere) controller->candidates[s].push_back(static_cast<int>(i));
        }
    return controller;
}

}  // namespace strata
