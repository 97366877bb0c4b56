#pragma once
// A trigger volume in a layer: the first axe that reaches it completes the layer.
#include "engine/core/Component.h"

namespace strata {

class LevelCompleteTrigger : public Component {
public:
    int id = 0;  // the layer whose completion flag it sets

    void OnTriggerEnter(Collider& other) override;
    bool isAlreadyTrigger() const { return _isAlreadyTrigger; }

    static void Reflect();

private:
    bool _isAlreadyTrigger = false;
};

}  // namespace strata
