#include "game/economy/EconomyTypes.h"

#include "game/economy/DataManager.h"
#include "game/economy/GameManager.h"
#include "game/economy/LoadingAnimation.h"
#include "game/economy/LoadingScene.h"
#include "game/economy/RemoteAbTesting.h"
#include "game/economy/ResetDataScript.h"
#include "game/economy/SceneLauncher.h"
#include "game/ui/BasePanel.h"
#include "game/ui/GamePlayGui.h"

namespace strata {

void RegisterEconomyTypes() {
    DataManager::Reflect();
    GameManager::Reflect();
    LoadingScene::Reflect();
    LoadingAnimation::Reflect();
    ResetDataScript::Reflect();
    RemoteAbTesting::Reflect();
    SceneLauncher::Reflect();
    // The gameplay screen, as far as the start-up chain and the world change need it; the
    // screen's own registration list takes these over when the rest of the screen arrives.
    BasePanel::Reflect();
    GamePlayGui::Reflect();
}

}  // namespace strata
