#pragma once
// The dots of a loading screen: they appear one by one, then all go out together and the row
// starts again, so the last dot is never seen.
#include "engine/core/Component.h"

#include <vector>

namespace strata {

class blinkLoadingDots : public Component {
public:
    std::vector<GameObject*> blinkImages;
    float timeToBlink = 0.5f;
    float loadingDuration = 5.0f;

    void Start() override;
    void Update() override;

    static void Reflect();

private:
    float _blinkTimer = 0.0f;
    int _currentIndex = 0;
};

}  // namespace strata
