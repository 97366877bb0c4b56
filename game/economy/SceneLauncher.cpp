/*
 * Starts loading the scene named by sceneName, which is reflected so that its default can be
 * replaced.
 */
#include "game/economy/SceneLauncher.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

namespace strata {

void SceneLauncher::Start() { Engine::Current().LoadSceneAsync(sceneName); }

void SceneLauncher::Reflect() {
    Registrar<SceneLauncher>("SceneLauncher").Field("sceneName", &SceneLauncher::sceneName);
}

}  // namespace strata
