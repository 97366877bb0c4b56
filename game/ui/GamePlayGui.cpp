#include "game/ui/GamePlayGui.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/boosters/BoosterManager.h"
#include "game/boosters/OfflineBonusManager.h"
#include "game/economy/GameManager.h"
#include "game/economy/LoadingAnimation.h"

#include <algorithm>

namespace strata {

// ---- The pop-up stack ----

void GamePlayGui::ShowPopUp(BasePanel* basePanel) {
    if (!basePanel) return;
    if (bonusesPanel) bonusesPanel->SetActive(false);
    if (!_uiStack.empty()) {
        if (!canShowStore) return;
        // Asked for the panel that is already showing (the shop, from the not-enough panel it
        // opened): it stays one entry, or closing it would bring itself back.
        if (_uiStack.back() == basePanel) {
            canShowStore = false;
            basePanel->OpenPanel();
            isOtherPanelOpen = true;
            return;
        }
        _uiStack.back()->gameObject->SetActive(false);
    }
    _uiStack.push_back(basePanel);
    basePanel->OpenPanel();
    isOtherPanelOpen = true;
}

void GamePlayGui::HidePopUp() {
    if (_uiStack.empty()) return;
    _uiStack.pop_back();
    canShowStore = false;
    if (_uiStack.empty()) {
        if (bonusesPanel) bonusesPanel->SetActive(true);
    } else {
        _uiStack.back()->gameObject->SetActive(true);
    }
}

void GamePlayGui::PanelClosed(BasePanel* panel) {
    if (_uiStack.empty()) return;
    if (_uiStack.back() == panel) {
        HidePopUp();
        return;
    }
    // A panel closed from below the visible one leaves the stack quietly; the top one stays.
    auto it = std::find(_uiStack.begin(), _uiStack.end(), panel);
    if (it != _uiStack.end()) _uiStack.erase(it);
}

// ---- Panels ----

void GamePlayGui::LevelUpButtonClick() { ShowPopUp(levelUpPanel); }

void GamePlayGui::StoreButtonClick() {
    // The shop's time jumps are priced from the earnings of this moment.
    if (BoosterManager* boosters = BoosterManager::Instance) boosters->UpdateTimeWrapsValues();
    ShowPopUp(shopPanel);
}

void GamePlayGui::StoreCoinButtonClick() {
    StoreButtonClick();
    if (shopPanel) shopPanel->ScrollToPosition(0);
}

void GamePlayGui::StoreGemsButtonClick() {
    StoreButtonClick();
    if (shopPanel) shopPanel->ScrollToPosition(1);
}

void GamePlayGui::SettingsButtonClick() { ShowPopUp(settingPanel); }
void GamePlayGui::ShowSuperBoosterPanel() { ShowPopUp(superBoosterPanel); }
void GamePlayGui::ShowSpeedBoosterPanel() { ShowPopUp(speedBoosterPanel); }
void GamePlayGui::ShowGoldenDigPanel() { ShowPopUp(goldenDigPanel); }

void GamePlayGui::HideSuperBoosterPanel() {
    if (superBoosterPanel) superBoosterPanel->ClosePanel();
}

void GamePlayGui::HideSpeedBoosterPanel() {
    if (speedBoosterPanel) speedBoosterPanel->ClosePanel();
}

void GamePlayGui::HideGoldenBoosterPanel() {
    if (goldenDigPanel) goldenDigPanel->ClosePanel();
}

void GamePlayGui::ShowVipPanel() { ShowPopUp(vipPanel); }

void GamePlayGui::ShowNotEnoughPanel() {
    if (notEnoughPanel) notEnoughPanel->OpenPanel();
}

void GamePlayGui::ShowNextWorldPanel() {
    for (GameObject* go : otherObjectsToHide)
        if (go) go->SetActive(false);
    ShowPopUp(nextWorldPanel);
}

// ---- The next world ----

void GamePlayGui::NextWorldButtonClick() {
    // A second press before the reset scene opens would skip a world.
    if (_changingWorld) return;
    GameManager* economy = GameManager::Instance;
    if (!economy) {
        Debug::LogWarning("Next world: there is no economy manager to move on");
        return;
    }
    int previous = economy->currentWorldIndex;
    int worlds = economy->maxWorlds;
    if (worlds <= 0) {
        Debug::LogWarning("Next world: maxWorlds is " + std::to_string(worlds) + "; going back to world 0");
        economy->currentWorldIndex = 0;
    } else {
        economy->currentWorldIndex = ((previous + 1) % worlds + worlds) % worlds;
    }
    _changingWorld = true;
    if (LoadingAnimation::Instance) LoadingAnimation::Instance->EnableMe();
    auto load = Engine::Current().LoadSceneAsync(kResetScene);
    // Without the reset scene the layers of the old world would carry over: stay in this world.
    std::weak_ptr<AsyncOperation> watched = load;
    load->OnCompleted([watched, previous] {
        auto op = watched.lock();
        if (!op || !op->failed()) return;
        Debug::LogError("Next world: the reset scene could not be opened; staying in world " + std::to_string(previous));
        if (GameManager::Instance) GameManager::Instance->currentWorldIndex = previous;
        if (LoadingAnimation::Instance) LoadingAnimation::Instance->DisableMe();
        if (GamePlayGui::Instance) GamePlayGui::Instance->_changingWorld = false;
    });
}

void GamePlayGui::Reflect() {
    Registrar<GamePlayGui>("GamePlayGui")
        .Field("levelUpPanel", &GamePlayGui::levelUpPanel)
        .Field("shopPanel", &GamePlayGui::shopPanel)
        .Field("settingPanel", &GamePlayGui::settingPanel)
        .Field("notEnoughPanel", &GamePlayGui::notEnoughPanel)
        .Field("superBoosterPanel", &GamePlayGui::superBoosterPanel)
        .Field("speedBoosterPanel", &GamePlayGui::speedBoosterPanel)
        .Field("goldenDigPanel", &GamePlayGui::goldenDigPanel)
        .Field("nextWorldPanel", &GamePlayGui::nextWorldPanel)
        .Field("otherObjectsToHide", &GamePlayGui::otherObjectsToHide)
        .Field("bonusesPanel", &GamePlayGui::bonusesPanel)
        .Field("offlineBonusManager", &GamePlayGui::offlineBonusManager)
        .Field("vipPanel", &GamePlayGui::vipPanel)
        .Field("uiStack", &GamePlayGui::_uiStack)
        .Field("canShowStore", &GamePlayGui::canShowStore)
        .Field("isOtherPanelOpen", &GamePlayGui::isOtherPanelOpen)
        .Field("totalMoney", &GamePlayGui::totalMoney)
        .Field("totalGems", &GamePlayGui::totalGems)
        .Field("employeeEarningButton", &GamePlayGui::employeeEarningButton)
        .Field("employeeSpeedButton", &GamePlayGui::employeeSpeedButton)
        .Field("employeeCountButton", &GamePlayGui::employeeCountButton)
        .Field("employeeEarningPriceText", &GamePlayGui::employeeEarningPriceText)
        .Field("employeeSpeedPriceText", &GamePlayGui::employeeSpeedPriceText)
        .Field("employeeCountPriceText", &GamePlayGui::employeeCountPriceText)
        .Field("employeeEarningLevelText", &GamePlayGui::employeeEarningLevelText)
        .Field("employeeSpeedLevelText", &GamePlayGui::employeeSpeedLevelText)
        .Field("employeeCountLevelText", &GamePlayGui::employeeCountLevelText)
        .Field("tempMoney", &GamePlayGui::tempMoney)
        .Operation("ShowPopUp", &GamePlayGui::ShowPopUp)
        .Operation("HidePopUp", &GamePlayGui::HidePopUp)
        .Operation("LevelUpButtonClick", &GamePlayGui::LevelUpButtonClick)
        .Operation("StoreButtonClick", &GamePlayGui::StoreButtonClick)
        .Operation("StoreCoinButtonClick", &GamePlayGui::StoreCoinButtonClick)
        .Operation("StoreGemsButtonClick", &GamePlayGui::StoreGemsButtonClick)
        .Operation("SettingsButtonClick", &GamePlayGui::SettingsButtonClick)
        .Operation("ShowSuperBoosterPanel", &GamePlayGui::ShowSuperBoosterPanel)
        .Operation("ShowSpeedBoosterPanel", &GamePlayGui::ShowSpeedBoosterPanel)
        .Operation("ShowGoldenDigPanel", &GamePlayGui::ShowGoldenDigPanel)
        .Operation("HideSuperBoosterPanel", &GamePlayGui::HideSuperBoosterPanel)
        .Operation("HideSpeedBoosterPanel", &GamePlayGui::HideSpeedBoosterPanel)
        .Operation("HideGoldenBoosterPanel", &GamePlayGui::HideGoldenBoosterPanel)
        .Operation("ShowVipPanel", &GamePlayGui::ShowVipPanel)
        .Operation("ShowNotEnoughPanel", &GamePlayGui::ShowNotEnoughPanel)
        .Operation("ShowNextWorldPanel", &GamePlayGui::ShowNextWorldPanel)
        .Operation("NextWorldButtonClick", &GamePlayGui::NextWorldButtonClick)
        .Operation("UpdateMoney", &GamePlayGui::UpdateMoney)
        .Operation("UpdateDiamonds", &GamePlayGui::UpdateDiamonds)
        .Operation("UpdateEmployeeTextStats", &GamePlayGui::UpdateEmployeeTextStats)
        .Operation("IsUpdateAvailable", &GamePlayGui::IsUpdateAvailable)
        .Operation("UpdateEmployeeEarning", &GamePlayGui::UpdateEmployeeEarning)
        .Operation("UpdateEmployeeSpeed", &GamePlayGui::UpdateEmployeeSpeed)
        .Operation("UpdateEmployeeCount", &GamePlayGui::UpdateEmployeeCount)
        .Operation("ButtonPopUp", &GamePlayGui::ButtonPopUp);
}

}  // namespace strata
