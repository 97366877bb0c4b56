/*
 * Lets one toggle push the others off once it has come on. Membership is kept on both sides, as a
 * pointer list here and a group pointer in each toggle, so the two must change together.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace strata {

void ToggleGroup::Add(Toggle* toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end()) _toggles.push_back(toggle);
}

void ToggleGroup::Remove(Toggle* toggle) { std::erase(_toggles, toggle); }

// Only toggles that are active and enabled take part, as only they can be seen.
void ToggleGroup::TurnedOn(Toggle* toggle) {
    // Works on a copy, because SetIsOn runs listeners that may add or remove toggles and so
    // invalidate a loop over the member list.
    std::vector<Toggle*> others = _toggles;
    for (Toggle* t : others)
        if (t != toggle && t->isActiveAndEnabled() && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : _toggles)
        if (t->isActiveAndEnabled() && t->isOn()) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    std::vector<Toggle*> toggles = _toggles;
    for (Toggle* t : toggles)
        if (t->isActiveAndEnabled()) t->SetIsOn(false);
}

void ToggleGroup::OnDestroy() {
    // Toggles that outlive the group would otherwise keep calling into it.
    for (Toggle* t : _toggles) t->_group = nullptr;
    _toggles.clear();
}

void ToggleGroup::Reflect() {
    Registrar<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

}  // namespace strata
