/*
 * Holds an on/off flag that changes in Set alone, which passes a change on in a fixed order: the
 * check mark, then the group, then the listeners. Enabling repeats the first two steps, because a
 * toggle set while inactive has not told its group.
 */
#include "engine/ui/Toggle.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace strata {

void Toggle::Set(bool value, bool notify) {
    if (value == _isOn) return;
    _isOn = value;
    ShowGraphic();
    // The group answers by calling SetIsOn(false) on the others; those calls come back here with
    // the flag off, so they do not start another round. Their listeners therefore hear before this
    // toggle's own.
    if (_isOn && _group && isActiveAndEnabled()) _group->TurnedOn(this);
    if (notify && _awake) onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::ShowGraphic() {
    if (graphic && !graphic->IsDestroyed()) graphic->SetEnabled(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == _group) return;
    if (_group) _group->Remove(this);
    _group = group;
    if (!_group) return;
    _group->Add(this);
    if (_isOn && isActiveAndEnabled()) _group->TurnedOn(this);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (_isOn && _group && !_group->allowSwitchOff) return;
    SetIsOn(!_isOn);
}

void Toggle::Awake() { _awake = true; }

void Toggle::OnEnable() {
    ShowGraphic();
    if (_group && _isOn) _group->TurnedOn(this);
}

void Toggle::OnDestroy() {
    // The group holds plain pointers, so the toggle must leave its list before it goes away.
    if (_group) _group->Remove(this);
    _group = nullptr;
}

void Toggle::Reflect() {
    Registrar<Toggle, Selectable>("Toggle")
        .Property<bool>(
            "isOn", [](const Toggle& t) { return t.isOn(); }, [](Toggle& t, bool v) { t.SetIsOn(v); })
        .Property<ToggleGroup*>(
            "group", [](const Toggle& t) { return t.group(); }, [](Toggle& t, ToggleGroup* g) { t.SetGroup(g); })
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged);
}

}  // namespace strata
