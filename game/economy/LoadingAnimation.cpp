/*
 * Keeps one loading panel available across scene changes for other code to show or hide. The first
 * instance to wake becomes Instance and survives scene loads; a later one destroys its own game
 * object.
 */
#include "game/economy/LoadingAnimation.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

namespace strata {

void LoadingAnimation::Awake() {
    if (Instance && Instance != this) {
        Destroy(gameObject);
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject);
}

void LoadingAnimation::OnDestroy() {
    // A duplicate being destroyed must not clear the survivor's pointer.
    if (Instance == this) Instance = nullptr;
}

void LoadingAnimation::EnableMe() {
    if (pnLoading) pnLoading->SetActive(true);
}

void LoadingAnimation::DisableMe() {
    if (pnLoading) pnLoading->SetActive(false);
}

void LoadingAnimation::Reflect() {
    Registrar<LoadingAnimation>("LoadingAnimation")
        .Field("pnLoading", &LoadingAnimation::pnLoading)
        .Operation("EnableMe", &LoadingAnimation::EnableMe)
        .Operation("DisableMe", &LoadingAnimation::DisableMe);
}

}  // namespace strata
