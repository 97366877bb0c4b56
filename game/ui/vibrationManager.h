#pragma once
// The haptic pulse of rewards and of the offline earnings panel: the same request as
// SoundManager's, gated by the same vibration switch. It also gives the player's purchases and
// rewards a pulse of their own, by watching the economy: an upgrade bought or gems spent is a
// purchase; gems, a level or a booster gained is a reward. A pulse that some caller has just
// played (a rewarded video pays with one) is not doubled.
#include "engine/core/Component.h"
#include "game/ui/HapticFeedback.h"

namespace strata {

class GameManager;

class vibrationManager : public Component {
public:
    inline static vibrationManager* Instance = nullptr;

    float purchaseMs = 12.0f;
    float rewardMs = 25.0f;
    // Real seconds after any pulse in which the watcher plays none.
    static constexpr double kQuietSeconds = 0.3;

    void vibration(float vibrationValue, HapticFeedback feedback);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect();

private:
    // What the economy held at the last look; `valid` false until the first one.
    struct Seen {
        bool valid = false;
        const GameManager* economy = nullptr;
        int upgrades = 0;
        long long gems = 0;
        int level = 0;
        int boosters = 0;
    };
    static Seen Look(const GameManager& economy);

    Seen _seen;
    long long _pulses = -1;
    double _lastPulseAt = -1e9;
};

}  // namespace strata
