/*
 * Runs a controller's state machine one frame at a time: Advance first tries to leave the current
 * state, then moves the clip time, then fires the events that time passed over. The setters only
 * record what changed. A new controller name is loaded by the next Awake or Advance, and a change
 * of parameters raises _parametersVersion, which makes both the cached condition results and the
 * cached leave time stale. Event handlers run inside Advance, so they may disable the animator or
 * replace its controller midway.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace strata {

namespace {
// currentState returns a reference, so the empty name has to outlive the call.
const std::string kNoState;
// Guards against a frame so long (or a clip so short) that looping would not end.
constexpr double kMaxLoopsPerFrame = 10000;

AnimatorSystem& Animators() { return Engine::Current().System<AnimatorSystem>(); }
}  // namespace

void Animator::SetBool(const std::string& name, bool value) {
    auto [it, added] = _parameters.try_emplace(name, value);
    // Setting the same value again leaves the version alone, so the cached conditions survive
    // callers that repeat themselves every frame.
    if (!added && it->second == value) return;
    it->second = value;
    ++_parametersVersion;
}

void Animator::SetParameters(std::map<std::string, bool> values) {
    _parameters = std::move(values);
    ++_parametersVersion;
}

void Animator::SetController(std::string name) {
    _controllerName = std::move(name);
    // Compared with the loaded name, so changing the name and changing it back before the next
    // Advance causes no reload.
    _nameChanged = _controllerName != _loadedName;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = _parameters.find(name);
    return it != _parameters.end() && it->second;
}

const std::string& Animator::currentState() const {
    return _controller && _state >= 0 ? _controller->states[static_cast<std::size_t>(_state)].name : kNoState;
}

float Animator::normalizedTime() const {
    if (!_controller || _state < 0) return 0.0f;
    // Not wrapped: 1.2 seconds into a looping clip of 0.8 gives 1.5.
    return static_cast<float>(_time / _controller->states[static_cast<std::size_t>(_state)].length);
}

void Animator::Awake() { LoadIfChanged(); }
void Animator::OnEnable() { Animators().Add(this); }
void Animator::OnDisable() { Animators().Remove(this); }
void Animator::OnDestroy() { Animators().Remove(this); }

void Animator::Load() {
    // Marked as tried before the lookup, so a controller that can't be had is not asked for again
    // every frame, only after the name changes.
    _loadTried = true;
    _loadedName = _controllerName;
    _nameChanged = false;
    _controller = _controllerName.empty() ? nullptr : Animators().Controller(_controllerName);
    _state = -1;
    _time = 0;
    if (!_controller) return;
    // emplace keeps a value that is already there, so parameters set before the load win over the
    // controller's defaults.
    for (const auto& [name, value] : _controller->parameters) _parameters.emplace(name, value);
    // ConditionsHold compares only the version and the number of transitions; without this a new
    // controller with as many transitions would reuse the old one's results.
    ++_parametersVersion;
    EnterState(_controller->defaultState);
}

void Animator::EnterState(int state) {
    _state = state;
    _time = 0;
}

bool Animator::Holds(const AnimatorTransition& t, std::size_t index) const {
    // MayLeave only tells that the earliest exit time is reached. With exit times 0.5 and 0.9 at
    // time 0.6, the second is still refused here.
    if (t.exitTime && normalizedTime() < *t.exitTime) return false;
    return ConditionsHold(t, index);
}

bool Animator::ConditionsHold(const AnimatorTransition& t, std::size_t index) const {
    if (_conditionsVersion != _parametersVersion || _conditionsHold.size() != _controller->transitions.size()) {
        _conditionsHold.assign(_controller->transitions.size(), -1);
        _conditionsVersion = _parametersVersion;
    }
    signed char& known = _conditionsHold[index];
    if (known < 0) {
        // All conditions must match, so a transition without conditions holds.
        known = 1;
        for (const auto& c : t.conditions)
            if (GetBool(c.parameter) != c.value) {
                known = 0;
                break;
            }
    }
    return known == 1;
}

void Animator::ReckonLeave() {
    // Starts at infinity, which stays if no transition's conditions hold. Exit times 0.9 and 0.5
    // give 0.5, and a transition without one gives minus infinity, so MayLeave passes at once.
    _leave = {_parametersVersion, _state, _controller.get(), std::numeric_limits<double>::infinity()};
    for (int index : _controller->candidates[static_cast<std::size_t>(_state)]) {
        const AnimatorTransition& t = _controller->transitions[static_cast<std::size_t>(index)];
        if (!ConditionsHold(t, static_cast<std::size_t>(index))) continue;
        // Without an exit time the transition may be taken at once.
        const double from = t.exitTime.value_or(-std::numeric_limits<double>::infinity());
        _leave.from = std::min(_leave.from, from);
    }
}

void Animator::Advance(double dt) {
    LoadIfChanged();
    if (!_controller || _state < 0) return;
    if (MayLeave()) {
        // The first candidate that holds wins, and at most one is taken per frame. The clip time
        // has not moved yet, so an exit time reached in this frame is acted on in the next.
        for (int index : _controller->candidates[static_cast<std::size_t>(_state)]) {
            const AnimatorTransition& t = _controller->transitions[static_cast<std::size_t>(index)];
            if (!Holds(t, static_cast<std::size_t>(index))) continue;
            EnterState(t.to);
            break;
        }
    }
    double step = dt * std::max(0.0f, speed);
    if (step <= 0) return;
    const AnimatorState& state = _controller->states[static_cast<std::size_t>(_state)];
    double from = _time;
    // A clip played once stops at its length: from 0.9 a step of 0.3 in a clip of 1.0 ends at 1.0.
    // A looping one keeps counting up.
    double to =
        state.loop ? from + std::min(step, state.length * kMaxLoopsPerFrame) : std::min(from + step, state.length);
    _time = to;
    if (!state.events.empty()) FireEvents(state, from, to);
}

void Animator::FireEvents(const AnimatorState& state, double from, double to) {
    // The controller may be replaced by a handler; keep this one alive until the loop is over
    // (taken at the first event: most frames fire none).
    std::shared_ptr<const AnimatorController> keep;
    auto fire = [&](const AnimatorEvent& e) {
        // An earlier handler may have disabled or destroyed this animator; false then drops the
        // remaining events of the frame.
        if (!isActiveAndEnabled() || IsDestroyed()) return false;
        if (!keep) keep = _controller;
        gameObject->SendMessage(e.function);
        return true;
    };
    if (!state.loop) {
        // A clip played once stops at its end; an event at the very end fires when it gets there.
        bool reachesEnd = to >= state.length && from < state.length;
        for (const auto& e : state.events)
            if (e.time >= from && (e.time < to || (reachesEnd && e.time == state.length)))
                if (!fire(e)) return;
        return;
    }
    // Each pass over an event's time fires it, however many loops one frame covers.
    const double len = state.length;
    // For length 0.8, an event at 0.45 and a frame from 0.7 to 2.1, cycle 0 is already past,
    // cycles 1 and 2 fire at 1.25 and 2.05, and cycle 3 starts too late.
    for (double cycle = std::floor(from / len); cycle * len < to; cycle += 1) {
        for (const auto& e : state.events) {
            double at = cycle * len + e.time;
            if (at >= from && at < to && !fire(e)) return;
        }
    }
}

void Animator::Reflect() {
    Registrar<Animator>("Animator")
        .Property<std::string>(
            "controller", [](const Animator& a) { return a.controller(); },
            [](Animator& a, std::string name) { a.SetController(std::move(name)); })
        .Field("speed", &Animator::speed)
        .Property<std::map<std::string, bool>>(
            "parameters", [](const Animator& a) { return a.parameters(); },
            [](Animator& a, std::map<std::string, bool> values) { a.SetParameters(std::move(values)); })
        .Property<std::string>("currentState", [](const Animator& a) { return a.currentState(); })
        .Property<float>("normalizedTime", [](const Animator& a) { return a.normalizedTime(); })
        .Operation("SetBool", &Animator::SetBool)
        .Operation("GetBool", &Animator::GetBool);
}

void RegisterAnimTypes() { Animator::Reflect(); }

}  // namespace strata
