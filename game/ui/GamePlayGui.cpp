#include "game/ui/GamePlayGui.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"
#include "game/boosters/BoosterManager.h"
#include "game/boosters/OfflineBonusManager.h"
#include "game/consent/GDPRController.h"
#include "game/consent/MurelGDPRSmart.h"
#include "game/economy/EventManagerScript.h"
#include "game/economy/GameManager.h"
#include "game/economy/LoadingAnimation.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace strata {

namespace {

// The operations a panel's close control is bound to: its own close, and the offline
// earnings' back button (which takes the plain reward on its way out).
constexpr std::array<std::string_view, 2> kCloseOperations{"ClosePanel", "OnOfflineBackButtonClick"};
constexpr std::string_view kCloseControlName = "CloseButton";

bool ClosesPanel(const Button& button) {
    if (button.gameObject->name == kCloseControlName) return true;
    for (const UiCall& call : button.onClick.calls)
        if (std::find(kCloseOperations.begin(), kCloseOperations.end(), call.operation) != kCloseOperations.end())
            return true;
    return false;
}

// Whether a tap on the middle of the control would reach it: nothing drawn over it catches
// the press first (a dialog inside the panel, another canvas on top).
bool TapReaches(const Button& button, Vector2& at) {
    if (!button.IsInteractable()) return false;
    const std::optional<Vector2> centre = EventSystem::ScreenCenterOf(button.gameObject);
    if (!centre) return false;
    // The graphic hit may be a label or icon inside the button, so the walk climbs its parents to
    // the first active selectable, the one that would take the press. Disabled selectables on the
    // way are passed over.
    const Graphic* hit = UiRaycaster::Raycast(*centre);
    for (const Transform* t = hit ? &hit->gameObject->transform : nullptr; t; t = t->parent())
        for (const Selectable* s : t->gameObject()->GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) {
                // Some other control would take the tap first, so this button counts as covered.
                if (s != &button) return false;
                at = *centre;
                return true;
            }
    // Nothing was hit, or nothing above the hit takes presses; the position in at is left
    // unwritten.
    return false;
}

// The control the player would tap to close the panel: one named as a close button first,
// then any other bound to a close operation.
Button* CloseControlOf(const BasePanel& panel, Vector2& at) {
    // The first button bound to a close operation is only remembered while the search goes on,
    // because a later one with the close name still wins. If neither turns up the result is null,
    // and at then holds no usable position.
    Button* other = nullptr;
    Vector2 otherAt;
    for (Button* button : panel.gameObject->GetComponentsInChildren<Button>()) {
        Vector2 centre;
        if (!ClosesPanel(*button) || !TapReaches(*button, centre)) continue;
        if (button->gameObject->name == kCloseControlName) {
            at = centre;
            return button;
        }
        if (!other) {
            other = button;
            otherAt = centre;
        }
    }
    at = otherAt;
    return other;
}

// A screen that must be answered, or a moment that must not be cut short.
bool SomethingBlocksClosing() {
    const Engine& engine = Engine::Current();
    if (!engine.FindObjectsOfType<GDPRController>().empty() || !engine.FindObjectsOfType<MurelGDPRSmart>().empty())
        return true;
    const LoadingAnimation* loading = LoadingAnimation::Instance;
    return loading && loading->pnLoading && loading->pnLoading->activeInHierarchy();
}

}  // namespace

// ---- The pop-up stack ----

void GamePlayGui::ShowPopUp(BasePanel* basePanel) {
    if (!basePanel) return;
    if (bonusesPanel) bonusesPanel->SetActive(false);
    if (!_uiStack.empty()) {
        // Over an open panel, a new one is refused without a message unless canShowStore was
        // raised beforehand.
        if (!canShowStore) return;
        // Asked for the panel that is already showing (the shop, from the not-enough panel it
        // opened): it stays one entry, or closing it would bring itself back.
        if (_uiStack.back() == basePanel) {
            canShowStore = false;
            basePanel->OpenPanel();
            isOtherPanelOpen = true;
            return;
        }
        // The panel below is only switched off and keeps its entry, which is how HidePopUp can
        // bring it back. With the level-up panel open and the shop allowed over it, the stack is
        // level-up, shop; closing the shop leaves level-up, shown again.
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
    if (!_uiStack.empty()) {
        _uiStack.back()->gameObject->SetActive(true);
        return;
    }
    // The world was completed while a panel was open: its panel comes now that nothing is in
    // the way, or the player would be left in a finished mine with no way on.
    if (nextWorldWaiting) {
        nextWorldWaiting = false;
        OpenNextWorldPanel();
        return;
    }
    if (bonusesPanel) bonusesPanel->SetActive(true);
    SetHudShown(true);
}

void GamePlayGui::SetHudShown(bool shown) {
    if (shown && !_hudHidden) return;
    _hudHidden = !shown;
    for (GameObject* go : otherObjectsToHide)
        if (go) go->SetActive(shown);
}

void GamePlayGui::PanelClosed(BasePanel* panel) {
    // With no entries there is nothing to restore. A panel that was never pushed, such as the
    // not-enough panel, falls through the search below without effect.
    if (_uiStack.empty()) return;
    if (_uiStack.back() == panel) {
        HidePopUp();
        return;
    }
    // A panel closed from below the visible one leaves the stack quietly; the top one stays.
    auto it = std::find(_uiStack.begin(), _uiStack.end(), panel);
    if (it != _uiStack.end()) _uiStack.erase(it);
}

void GamePlayGui::CloseTopPanel() {
    if (_changingWorld || SomethingBlocksClosing()) return;
    // The not-enough panel opens outside the stack, over whatever is on it.
    BasePanel* top = notEnoughPanel && notEnoughPanel->gameObject->activeInHierarchy() ? notEnoughPanel : nullptr;
    if (!top && !_uiStack.empty()) top = _uiStack.back();
    // A top panel that is on the stack but not visible gets no press.
    if (!top || !top->gameObject->activeInHierarchy()) return;
    Vector2 at;
    Button* close = CloseControlOf(*top, at);
    if (!close) return;
    // Both positions are set to the point TapReaches tested, so the event describes a press and
    // release on one spot of the button.
    PointerEvent tap;
    tap.position = tap.pressPosition = at;
    close->OnPointerClick(tap);
}

// ---- Panels ----

void GamePlayGui::LevelUpButtonClick() { ShowPopUp(levelUpPanel); }

void GamePlayGui::StoreButtonClick() {
    // The shop's time jumps are priced from the earnings of this moment.
    if (BoosterManager* boosters = BoosterManager::Instance) boosters->UpdateTimeWrapsValues();
    ShowPopUp(shopPanel);
}

// Going through StoreButtonClick refreshes the time jump prices as well, and the shop is opened
// before it is told to scroll. The gems variant differs only in the position it asks for.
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

// The three Hide operations ask the panel to close rather than calling HidePopUp, which would pop
// whatever is on top, even if that were a different panel.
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

// Nothing is pushed, so the panel underneath stays active and the bonus buttons keep their state.
void GamePlayGui::ShowNotEnoughPanel() {
    if (notEnoughPanel) notEnoughPanel->OpenPanel();
}

void GamePlayGui::ShowNextWorldPanel() {
    if (!nextWorldPanel) return;
    // Every trigger reached after the last layer completes the world again.
    if (std::find(_uiStack.begin(), _uiStack.end(), nextWorldPanel) != _uiStack.end()) return;
    // A panel is open (the shop, the settings, a level-up with its video): the player finishes
    // there first, and the HUD stays as it is until the next-world panel really opens.
    if (!_uiStack.empty()) {
        nextWorldWaiting = true;
        EventManagerScript::OnNextWorldPanelAskedFor.Raise();
        return;
    }
    OpenNextWorldPanel();
    EventManagerScript::OnNextWorldPanelAskedFor.Raise();
}

void GamePlayGui::OpenNextWorldPanel() {
    SetHudShown(false);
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
        Debug::LogError("Next world: the reset scene could not be opened; staying in world " +
                        std::to_string(previous));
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
        .Field("nextWorldWaiting", &GamePlayGui::nextWorldWaiting)
        .Field("_hudHidden", &GamePlayGui::_hudHidden)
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
        .Operation("CloseTopPanel", &GamePlayGui::CloseTopPanel)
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
