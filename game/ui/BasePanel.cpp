#include "game/ui/BasePanel.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tweens.h"
#include "game/ui/Accessibility.h"
#include "game/ui/GamePlayGui.h"

namespace strata {

void BasePanel::OpenPanel() {
    gameObject->SetActive(true);
    PopIn();
}

void BasePanel::ClosePanel() {
    gameObject->SetActive(false);
    if (GamePlayGui* gui = GamePlayGui::Instance) {
        gui->PanelClosed(this);
        gui->isOtherPanelOpen = false;
    }
}

void BasePanel::PopIn() {
    // The panel's own object is the dimmed screen and stays put; what lies on it pops.
    const bool still = Accessibility::ReducedMotion();
    for (Transform* part : transform->children()) {
        Tweens::Kill(part);
        if (still) {
            part->localScale = Vector3(1, 1, 1);
            continue;
        }
        part->localScale = Vector3(kPopInFrom, kPopInFrom, 1.0f);
        // On real time, so a panel opened while the game stands still still arrives.
        Tweens::Scale(part, Vector3(1, 1, 1), kPopInSeconds)->SetEase(Ease::OutBack).SetUpdate(true);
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
