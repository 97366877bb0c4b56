#include "game/ui/BasePanel.h"

#include "engine/reflect/Reflect.h"
#include "game/ui/GamePlayGui.h"

namespace strata {

void BasePanel::OpenPanel() { gameObject->SetActive(true); }

void BasePanel::ClosePanel() {
    gameObject->SetActive(false);
    if (GamePlayGui* gui = GamePlayGui::Instance) {
        gui->HidePopUp();
        gui->isOtherPanelOpen = false;
    }
}

void BasePanel::Reflect() {
    Registrar<BasePanel>("BasePanel")
        .Operation("OpenPanel", &BasePanel::OpenPanel)
        .Operation("ClosePanel", &BasePanel::ClosePanel)
        .Operation("GiveRewardWithRewardedVideo", &BasePanel::GiveRewardWithRewardedVideo)
        .Operation("ScrollToPosition", &BasePanel::ScrollToPosition);
}

}  // namespace strata
