/*
 * Shows the name of the current number notation and steps to the next one on request. The stored
 * choice is the only state: Cycle writes it and Show reads it back, so the row is also right when
 * it is enabled again after a change made elsewhere.
 */
#include "game/ui/NotationRow.h"

#include "engine/reflect/Reflect.h"
#include "engine/text/Strings.h"
#include "engine/ui/Text.h"
#include "game/ui/GamePlayGui.h"
#include "game/ui/NumberNotation.h"

namespace strata {

namespace {

const Phrase kLetters{"settings.numbers.letters", "Letters"};
const Phrase kScientific{"settings.numbers.scientific", "Scientific"};
const Phrase kEngineering{"settings.numbers.engineering", "Engineering"};

}  // namespace

void NotationRow::OnEnable() { Show(); }

void NotationRow::Cycle() {
    // Must come before Show and the HUD updates, which would otherwise draw the old notation.
    NumberNotation::Set(NumberNotation::Next(NumberNotation::Current()));
    Show();
    if (GamePlayGui* screen = GamePlayGui::Instance) {
        screen->UpdateMoney();
        screen->UpdateEmployeeTextStats();
    }
}

void NotationRow::Show() {
    // The label is optional; without it, Cycle still changes the notation.
    if (!valueText) return;
    switch (NumberNotation::Current()) {
        case Notation::Letters: valueText->text = Strings::Get(kLetters); break;
        case Notation::Scientific: valueText->text = Strings::Get(kScientific); break;
        case Notation::Engineering: valueText->text = Strings::Get(kEngineering); break;
    }
}

void NotationRow::Reflect() {
    Registrar<NotationRow>("NotationRow")
        .Field("valueText", &NotationRow::valueText)
        .Operation("Cycle", &NotationRow::Cycle);
}

}  // namespace strata
