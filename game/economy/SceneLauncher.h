#pragma once
// The first scene's only job for now: open the next scene as soon as the app has started.
#include "engine/core/Component.h"

#include <string>

namespace strata {

class SceneLauncher : public Component {
public:
    std::string sceneName = "singletonScene";

    void Start() override;

    static void Reflect();
};

}  // namespace strata
