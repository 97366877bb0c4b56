#pragma once
// The loading overlay shown over a scene change and while a world is put in place. One for the
// whole run: it outlives scene changes, and a second one removes itself.
#include "engine/core/Component.h"

namespace strata {

class LoadingAnimation : public Component {
public:
    inline static LoadingAnimation* Instance = nullptr;

    GameObject* pnLoading = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void EnableMe();
    void DisableMe();

    static void Reflect();
};

}  // namespace strata
