#include "game/ui/vibrationManager.h"

#include "engine/reflect/Reflect.h"
#include "game/ui/SoundManager.h"

namespace strata {

void vibrationManager::vibration(float vibrationValue, HapticFeedback /*feedback*/) { SoundManager::RequestVibration(vibrationValue); }

void vibrationManager::Awake() {
    if (!Instance) Instance = this;
}

void vibrationManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void vibrationManager::Reflect() {
    Registrar<vibrationManager>("vibrationManager").Operation("vibration", &vibrationManager::vibration);
}

}  // namespace strata
