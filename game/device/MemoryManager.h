#pragma once
// Answers the platform's low-memory warning by lowering the graphics quality one step, so the
// game lives on with less. It listens only while enabled, outlives scene changes, and a second
// one removes its own object.
#include "engine/core/Component.h"

namespace strata {

class MemoryManager : public Component {
public:
    inline static MemoryManager* Instance = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLowMemory() override;

    static void Reflect();

private:
    // A low-memory warning is being handled.
    bool _once = false;
    bool _listening = false;
};

}  // namespace strata
