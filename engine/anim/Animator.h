#pragma once
// Plays a controller's states on an object: transitions on boolean parameters, clip time, and
// animation events that call a named operation on the object's components.
// Animators advance once per frame, after Update, delayed calls and routines (AnimatorSystem's
// AfterUpdate), by the frame's game time × speed. Disabling one pauses it where it is.
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace strata {

class Animator final : public Component {
public:
    // content/anim/<controller>.json, loaded when it wakes (and when it changes)
    const std::string& controller() const { return _controllerName; }
    void SetController(std::string name);
    float speed = 1.0f;  // below 0 counts as 0: clips never play backwards
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;  // false for an unknown name
    // The boolean parameters by name; the controller's defaults fill in names not set here.
    const std::map<std::string, bool>& parameters() const { return _parameters; }
    void SetParameters(std::map<std::string, bool> values);
    const std::string& currentState() const;  // empty while no controller is loaded
    float normalizedTime() const;             // of the current state, may exceed 1 for looping states

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // One frame of `dt` seconds of game time (before the speed is applied); AnimatorSystem calls it.
    void Advance(double dt);

    static void Reflect();

private:
    // Asked every frame, so the check stays inline and the load itself out of the way.
    void LoadIfChanged() {
        if (!_loadTried || _nameChanged) Load();
    }
    void Load();
    void EnterState(int state);
    bool Holds(const AnimatorTransition& t, std::size_t index) const;
    void FireEvents(const AnimatorState& state, double from, double to);

    // Whether each transition's conditions hold, worked out once per change of the parameters
    // (they change a few times a trip, the transitions are asked every frame): -1 not known yet.
    bool ConditionsHold(const AnimatorTransition& t, std::size_t index) const;

    std::map<std::string, bool> _parameters;
    std::uint64_t _parametersVersion = 0;
    mutable std::vector<signed char> _conditionsHold;
    mutable std::uint64_t _conditionsVersion = ~std::uint64_t{0};
    // Whether a transition out of the current state could be taken now. Which transitions' conditions
    // hold changes only with the parameters, so between changes only the earliest exit time of
    // those that hold is compared with the clip's time.
    bool MayLeave() {
        if (_leave.version != _parametersVersion || _leave.state != _state || _leave.controller != _controller.get())
            ReckonLeave();
        return _leave.from != std::numeric_limits<double>::infinity() && !(normalizedTime() < _leave.from);
    }
    void ReckonLeave();
    struct Leave {
        std::uint64_t version = ~std::uint64_t{0};
        int state = -1;
        const AnimatorController* controller = nullptr;
        double from = 0;  // the normalized time from which one may be taken; infinite: none can
    };
    Leave _leave;
    std::shared_ptr<const AnimatorController> _controller;
    std::string _controllerName;
    std::string _loadedName;
    // Whether the name differs from the one loaded, worked out when it is set rather than by
    // comparing the names every frame.
    bool _nameChanged = false;
    bool _loadTried = false;
    int _state = -1;
    double _time = 0;  // in the current state, not wrapped
};

void RegisterAnimTypes();

}  // namespace strata
