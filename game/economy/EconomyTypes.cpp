/*
 * Publishes the economy's components to the reflection registry by calling their Reflect functions
 * in turn; a component added to this group needs its own call here to be registered with them.
 */
#include "game/economy/EconomyTypes.h"

#include "game/economy/DataManager.h"
#include "game/economy/GameManager.h"
#include "game/economy/LoadingAnimation.h"
#include "game/economy/LoadingScene.h"
#include "game/economy/RemoteAbTesting.h"
#include "game/economy/ResetDataScript.h"
#include "game/economy/SceneLauncher.h"

namespace strata {

void RegisterEconomyTypes() {
    DataManager::Reflect();
    GameManager::Reflect();
    LoadingScene::Reflect();
    LoadingAnimation::Reflect();
    ResetDataScript::Reflect();
    RemoteAbTesting::Reflect();
    SceneLauncher::Reflect();
}

}  // namespace strata
