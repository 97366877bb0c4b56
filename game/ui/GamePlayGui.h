#pragma once
// The gameplay screen's single component: the pop-up panels over the mine, kept on a stack so
// one shows at a time, and the move on to the next world once a world is complete.
// The counters, upgrade buttons and the remaining panels join this class as the screen grows.
#include "engine/core/Component.h"
#include "game/ui/BasePanel.h"

#include <vector>

namespace strata {

class GamePlayGui : public Component {
public:
    inline static GamePlayGui* Instance = nullptr;

    static constexpr const char* kResetScene = "ResetScene";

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
    bool canShowStore = false;                    // lets one more panel open over an open one
    bool isOtherPanelOpen = false;

    void Awake() override;
    void OnDestroy() override;

    void ShowPopUp(BasePanel* basePanel);
    void HidePopUp();

    void HideSpeedBoosterPanel();
    void ShowNextWorldPanel();
    void NextWorldButtonClick();

    const std::vector<BasePanel*>& uiStack() const { return _uiStack; }

    static void Reflect();

private:
    std::vector<BasePanel*> _uiStack;  // the visible panel on top
    bool _changingWorld = false;
};

}  // namespace strata
