#pragma once
// The gameplay screen's single component. Over the mine it keeps the pop-up panels on a stack,
// so one shows at a time, with one operation per panel to open or close it, and it starts the
// move to the next world once a world is complete. On the HUD it keeps the money and gem
// counters and the three upgrade buttons (earning, speed, hiring) with their prices and levels.
#include "engine/core/Component.h"
#include "game/economy/EventManagerScript.h"
#include "game/economy/Money.h"
#include "game/ui/BasePanel.h"

#include <vector>

namespace strata {

class Button;
class OfflineBonusManager;
class Text;

class GamePlayGui : public Component {
public:
    inline static GamePlayGui* Instance = nullptr;

    static constexpr const char* kResetScene = "ResetScene";

    // ---- Panels (set in the scene) ----
    BasePanel* levelUpPanel = nullptr;
    BasePanel* shopPanel = nullptr;
    BasePanel* settingPanel = nullptr;
    BasePanel* notEnoughPanel = nullptr;  // opens outside the stack
    BasePanel* superBoosterPanel = nullptr;
    BasePanel* speedBoosterPanel = nullptr;
    BasePanel* goldenDigPanel = nullptr;
    BasePanel* nextWorldPanel = nullptr;
    std::vector<GameObject*> otherObjectsToHide;  // hidden when the next-world panel opens
    GameObject* bonusesPanel = nullptr;           // the bonus buttons, shown while no panel is open
    OfflineBonusManager* offlineBonusManager = nullptr;
    BasePanel* vipPanel = nullptr;
    bool canShowStore = false;  // lets one more panel open over an open one
    bool isOtherPanelOpen = false;
    // The world is complete and its panel waits for the open panels to close.
    bool nextWorldWaiting = false;

    // ---- HUD (set in the scene) ----
    Text* totalMoney = nullptr;
    Text* totalGems = nullptr;
    Button* employeeEarningButton = nullptr;
    Button* employeeSpeedButton = nullptr;
    Button* employeeCountButton = nullptr;
    Text* employeeEarningPriceText = nullptr;
    Text* employeeSpeedPriceText = nullptr;
    Text* employeeCountPriceText = nullptr;
    Text* employeeEarningLevelText = nullptr;
    Text* employeeSpeedLevelText = nullptr;
    Text* employeeCountLevelText = nullptr;
    Money tempMoney{0.0};

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The pop-up stack.
    void ShowPopUp(BasePanel* basePanel);
    void HidePopUp();
    // A panel has closed: it leaves the stack, and the one below shows when it was on top.
    void PanelClosed(BasePanel* panel);
    // The back key: presses the close control of the panel on top (the not-enough panel when it
    // shows over the stack), exactly as a tap on it would. Nothing happens while no panel is
    // open, while the top panel offers no close control a tap could reach (the next-world panel,
    // the level-up panel before its collect button shows, a collect step inside the shop), while
    // a consent dialog or the loading overlay is up, or while the world is changing.
    void CloseTopPanel();

    // Opening and closing each panel.
    void LevelUpButtonClick();
    void StoreButtonClick();
    void StoreCoinButtonClick();
    void StoreGemsButtonClick();
    void SettingsButtonClick();
    void ShowSuperBoosterPanel();
    void ShowSpeedBoosterPanel();
    void ShowGoldenDigPanel();
    void HideSuperBoosterPanel();
    void HideSpeedBoosterPanel();
    void HideGoldenBoosterPanel();
    void ShowVipPanel();
    void ShowNotEnoughPanel();
    // The world is complete: the next-world panel opens, with the HUD and bars giving way to it.
    // While another panel is open it waits and opens the moment the last open panel closes.
    void ShowNextWorldPanel();
    void NextWorldButtonClick();

    // Counters and upgrade buttons.
    void UpdateMoney();
    void UpdateDiamonds();
    void UpdateEmployeeTextStats();
    void IsUpdateAvailable();
    void UpdateEmployeeEarning();
    void UpdateEmployeeSpeed();
    void UpdateEmployeeCount();
    // The bounce of a pressed button.
    void ButtonPopUp(GameObject* go);

    const std::vector<BasePanel*>& uiStack() const { return _uiStack; }

    static constexpr const char* kLevelPrefix = "Lvl. ";
    static constexpr const char* kMax = "MAX";
    // The two in the player's language.
    static std::string LevelPrefix();
    static std::string MaxText();

    static void Reflect();

private:
    struct Upgrade;
    void BuyUpgrade(const Upgrade& upgrade);
    void ShowLevels();
    void OpenNextWorldPanel();
    // The HUD, level bar and upgrade bar (`otherObjectsToHide`) give way to the next-world
    // panel and come back whenever the stack empties.
    void SetHudShown(bool shown);

    std::vector<BasePanel*> _uiStack;  // the visible panel on top
    bool _changingWorld = false;
    bool _hudHidden = false;
    MoneyUpdatedEvent::HandlerId _moneyHandler = 0;
};

}  // namespace strata
