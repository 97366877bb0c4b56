/*
 * Runs the start-up sequence as a coroutine and keeps a single surviving instance. Awake settles
 * which object survives, Start launches the timed load for that one, and the shared async handle
 * carries the load's state to the reflected property. The view switched on and off is the first
 * child of this object.
 */
#include "game/economy/LoadingScene.h"

#include "engine/reflect/Reflect.h"

namespace strata {

void LoadingScene::Awake() {
    if (Instance && Instance != this) {
        Destroy(gameObject);
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject);
    _loadObject = transform->childCount() > 0 ? transform->GetChild(0)->gameObject() : nullptr;
}

void LoadingScene::Start() {
    // A duplicate turned away in Awake must not start a second load.
    if (Instance != this) return;
    StartCoroutine(StartUp());
}

void LoadingScene::OnDestroy() {
    // A duplicate being destroyed must leave the survivor's pointer alone.
    if (Instance == this) Instance = nullptr;
}

Routine LoadingScene::StartUp() {
    co_await WaitForSeconds(kSplashSeconds);
    async = Engine::Current().LoadSceneAsync(sceneName);
    // Set before the wait, so a load that finishes early cannot switch scenes. With 1 second of
    // splash and 4 of hold, activation is allowed no sooner than 5 seconds after Start.
    async->allowSceneActivation = false;
    co_await WaitForSeconds(kHoldSeconds);
    async->allowSceneActivation = true;
    if (onStartupDone) onStartupDone();
}

void LoadingScene::ActiveMe() {
    if (_loadObject) _loadObject->SetActive(true);
}

void LoadingScene::DisableMe() {
    if (_loadObject) _loadObject->SetActive(false);
}

void LoadingScene::LoadScene() {
    async = Engine::Current().LoadSceneAsync(sceneName);
    ActiveMe();
}

void LoadingScene::Reflect() {
    Registrar<LoadingScene>("LoadingScene")
        .Field("sceneName", &LoadingScene::sceneName)
        .Field("_loadObject", &LoadingScene::_loadObject)
        .Property<Json>("async",
                        [](const LoadingScene& s) -> Json {
                            if (!s.async) return nullptr;
                            return Json{{"sceneName", s.async->sceneName},
                                        {"allowSceneActivation", s.async->allowSceneActivation},
                                        {"progress", s.async->progress()},
                                        {"isDone", s.async->isDone()},
                                        {"failed", s.async->failed()}};
                        })
        .Operation("ActiveMe", &LoadingScene::ActiveMe)
        .Operation("DisableMe", &LoadingScene::DisableMe)
        .Operation("LoadScene", &LoadingScene::LoadScene);
}

}  // namespace strata
