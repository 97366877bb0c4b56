#pragma once
// Counts the launches: each launch wakes this component once, and the count tells later parts
// of the game (the offline earnings) whether this is the very first one.
#include "engine/core/Component.h"

namespace strata {

class PushNotificationManager : public Component {
public:
    void Awake() override;
    void Start() override;

    static void Reflect();
};

}  // namespace strata
