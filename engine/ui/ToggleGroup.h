#pragma once
// Toggles of which at most one is on (tabs, exclusive choices).
#include "engine/core/Component.h"

#include <vector>

namespace strata {

class Toggle;

class ToggleGroup : public Component {
public:
    // False: the toggle that is on stays on when tapped; only another one turns it off.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();
    // Every toggle that names this group, active or not.
    const std::vector<Toggle*>& toggles() const { return _toggles; }

    void OnDestroy() override;
    static void Reflect();

private:
    friend class Toggle;
    void Add(Toggle* toggle);
    void Remove(Toggle* toggle);
    void TurnedOn(Toggle* toggle);

    std::vector<Toggle*> _toggles;
};

}  // namespace strata
