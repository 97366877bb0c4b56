#include "game/ui/GamePlayGui.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "game/economy/GameManager.h"
#include "game/economy/LoadingAnimation.h"

namespace strata {

void GamePlayGui::Awake() {
    if (!Instance) Instance = this;
}

void GamePlayGui::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// ---- The pop-up stack ----

void GamePlayGui::ShowPopUp(BasePanel* basePanel) {
    if (!basePanel) return;
    if (bonusesPanel) bonusesPanel->SetActive(false);
    if (!_uiStack.empty()) {
        if (!canShowStore) return;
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

// ---- Panels ----

void GamePlayGui::HideSpeedBoosterPanel() {
    if (speedBoosterPanel) speedBoosterPanel->ClosePanel();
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
        .Field("uiStack", &GamePlayGui::_uiStack)
        .Field("canShowStore", &GamePlayGui::canShowStore)
        .Field("isOtherPanelOpen", &GamePlayGui::isOtherPanelOpen)
        .Operation("ShowPopUp", &GamePlayGui::ShowPopUp)
        .Operation("HidePopUp", &GamePlayGui::HidePopUp)
        .Operation("HideSpeedBoosterPanel", &GamePlayGui::HideSpeedBoosterPanel)
        .Operation("ShowNextWorldPanel", &GamePlayGui::ShowNextWorldPanel)
        .Operation("NextWorldButtonClick", &GamePlayGui::NextWorldButtonClick);
}

}  // namespace strata
