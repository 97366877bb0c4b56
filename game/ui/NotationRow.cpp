#include "game/ui/NotationRow.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"
#include "game/ui/GamePlayGui.h"
#include "game/ui/NumberNotation.h"

namespace strata {

void NotationRow::OnEnable() { Show(); }

void NotationRow::Cycle() {
    NumberNotation::Set(NumberNotation::Next(NumberNotation::Current()));
    Show();
    if (GamePlayGui* screen = GamePlayGui::Instance) {
        screen->UpdateMoney();
        screen->UpdateEmployeeTextStats();
    }
}

void NotationRow::Show() {
    if (valueText) valueText->text = NumberNotation::Name(NumberNotation::Current());
}

void NotationRow::Reflect() {
    Registrar<NotationRow>("NotationRow").Field("valueText", &NotationRow::valueText).Operation("Cycle", &NotationRow::Cycle);
}

}  // namespace strata
