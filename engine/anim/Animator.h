#pragma once
// Plays a controller's states on an object: transitions on boolean parameters, clip time, and
// animation events that call a named operation on the object's components.
// Animators advance once per frame, after Update, delayed calls and routines (AnimatorSystem's
// AfterUpdate), by the frame's game time × speed. Disabling one pauses it where it is.
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

#include <map>
#include <memory>
#include <string>

namespace strata {

class Animator final : public Component {
public:
    std::string controller;  // content/anim/<controller>.json, loaded when it wakes (and when it changes)
    float speed = 1.0f;      // below 0 counts as 0: clips never play backwards
    std::map<std::string, bool> parameters;  // the controller's defaults fill in names not set here

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;  // false for an unknown name
    const std::string& currentState() const;      // empty while no controller is loaded
    float normalizedTime() const;                 // of the current state, may exceed 1 for looping states

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // One frame of `dt` seconds of game time (before the speed is applied); AnimatorSystem calls it.
    void Advance(double dt);

    static void Reflect();

private:
    void LoadIfChanged();
    void EnterState(int state);
    bool Holds(const AnimatorTransition& t) const;
    void FireEvents(const AnimatorState& state, double from, double to);

    std::shared_ptr<const AnimatorController> _controller;
    std::string _loadedName;
    bool _loadTried = false;
    int _state = -1;
    double _time = 0;  // in the current state, not wrapped
};

void RegisterAnimTypes();

}  // namespace strata
