#pragma once
// The start-up component of "singletonScene": after a short splash it loads the gameplay scene
// in the background and lets it in only once the splash has run its full length, so the game
// never flashes into play. It outlives scene changes; a second one removes itself.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

#include <functional>
#include <memory>
#include <string>

namespace strata {

class LoadingScene : public Component {
public:
    inline static LoadingScene* Instance = nullptr;

    // Connection for the analytics component, which logs the app-start events once the gameplay
    // scene has been let in.
    inline static std::function<void()> onStartupDone;

    static constexpr double kSplashSeconds = 1.0;
    static constexpr double kHoldSeconds = 4.0;

    std::string sceneName = "GamePlay";
    std::shared_ptr<AsyncOperation> async;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ActiveMe();
    void DisableMe();
    // Loads sceneName in the background, activating as soon as it is loaded, behind the loading view.
    void LoadScene();

    GameObject* loadObject() const { return _loadObject; }

    static void Reflect();

private:
    Routine StartUp();

    GameObject* _loadObject = nullptr;
};

}  // namespace strata
