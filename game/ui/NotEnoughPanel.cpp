/*
 * Hides itself when closed; a shop tap closes it first, then opens the gem store through the
 * shared GamePlayGui, or does no more if there is none.
 */
#include "game/ui/NotEnoughPanel.h"

#include "engine/reflect/Reflect.h"
#include "game/ui/GamePlayGui.h"

namespace strata {

void NotEnoughPanel::ClosePanel() { gameObject->SetActive(false); }

void NotEnoughPanel::ShopButtonClick() {
    ClosePanel();
    GamePlayGui* gui = GamePlayGui::Instance;
    if (!gui) return;
    // Set before the click handler runs, so the handler already sees it.
    gui->canShowStore = true;
    gui->StoreGemsButtonClick();
}

void NotEnoughPanel::Reflect() {
    Registrar<NotEnoughPanel, BasePanel>("NotEnoughPanel")
        .Operation("ClosePanel", &NotEnoughPanel::ClosePanel)
        .Operation("ShopButtonClick", &NotEnoughPanel::ShopButtonClick);
}

}  // namespace strata
