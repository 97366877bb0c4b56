#pragma once
// An on/off switch (sound, music, vibration): a tap flips it; in a group, turning one on turns
// the others off. Value changes reach the bindings with the new value.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace strata {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable {
public:
    Graphic* graphic = nullptr;  // the check mark: enabled exactly while on
    UiEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Tells the bindings when the value changes, once the toggle is awake (values read from the
    // scene file are taken quietly).
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const { return _group; }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEvent& e) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    static void Reflect();

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool _isOn = true;
    bool _awake = false;
    ToggleGroup* _group = nullptr;
};

}  // namespace strata
