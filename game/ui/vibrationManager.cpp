#include "game/ui/vibrationManager.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "game/economy/GameManager.h"
#include "game/ui/SoundManager.h"

namespace strata {

void vibrationManager::vibration(float vibrationValue, HapticFeedback /*feedback*/) {
    SoundManager::RequestVibration(vibrationValue);
}

void vibrationManager::Awake() {
    if (!Instance) Instance = this;
}

void vibrationManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

vibrationManager::Seen vibrationManager::Look(const GameManager& economy) {
    Seen seen;
    seen.valid = true;
    seen.economy = &economy;
    seen.upgrades = economy.earningIndex + economy.speedIndex + economy.countIndex;
    // With the gems still counting in: a reward arrives (and pulses) once, not at every step.
    seen.gems = static_cast<long long>(economy.totalDiamonds) + economy.pendingDiamonds();
    seen.level = economy.currentLevel;
    seen.boosters = (economy.isBoostEnable ? 1 : 0) + (economy.isEarningBoostEnable ? 1 : 0) +
                    (economy.isGoldenEffectEnable ? 1 : 0);
    return seen;
}

void vibrationManager::Update() {
    if (Instance != this) return;
    const double now = Time::realtimeAsDouble();
    if (SoundManager::Pulses() != _pulses) {
        _pulses = SoundManager::Pulses();
        _lastPulseAt = now;
    }
    const GameManager* economy = GameManager::Instance;
    // Until the world is in place the economy is still being loaded, not bought from.
    if (!economy || !economy->isLoadingDone) {
        _seen = {};
        return;
    }
    const Seen was = _seen;
    _seen = Look(*economy);
    // The state a game loads with (or a new economy starts with) is nobody's purchase.
    if (!was.valid || was.economy != economy) return;
    const bool purchase = _seen.upgrades > was.upgrades || _seen.gems < was.gems;
    const bool reward = _seen.gems > was.gems || _seen.level > was.level || _seen.boosters > was.boosters;
    if (!purchase && !reward) return;
    if (now - _lastPulseAt < kQuietSeconds) return;
    SoundManager::RequestVibration(reward ? rewardMs : purchaseMs);
}

void vibrationManager::Reflect() {
    Registrar<vibrationManager>("vibrationManager")
        .Field("purchaseMs", &vibrationManager::purchaseMs)
        .Field("rewardMs", &vibrationManager::rewardMs)
        .Operation("vibration", &vibrationManager::vibration);
}

}  // namespace strata
