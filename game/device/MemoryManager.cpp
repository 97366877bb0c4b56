/*
 * Turns a low-memory warning into one quality step through the service hub's governor. OnEnable
 * and OnDisable gate the warnings, and a busy flag keeps one from being handled inside another.
 */
#include "game/device/MemoryManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "services/ServiceHub.h"
#include "services/device/QualityGovernor.h"

namespace strata {

void MemoryManager::Awake() {
    if (Instance && Instance != this) {
        Destroy(gameObject);
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject);
}

void MemoryManager::OnEnable() { _listening = true; }

void MemoryManager::OnDisable() { _listening = false; }

void MemoryManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MemoryManager::OnLowMemory() {
    if (!_listening || Instance != this) return;
    try {
        Debug::Log("Device have low memory ");
        // True only if a warning arrives while an earlier one is still being handled; it is logged
        // but lowers nothing.
        if (_once) return;
        _once = true;
        QualityGovernor* quality = ServiceHub::Current().Governor();
        if (quality) {
            quality->DecreaseLevel();
            Debug::Log("Reducing quality and releasing memory");
        } else {
            Debug::LogWarning("Low memory: no quality governor to lower the quality");
        }
        // Cleared after each handled warning, so a later one can lower the quality by a further
        // step.
        _once = false;
    } catch (...) {
        // A failed attempt must not leave the next warning ignored.
        _once = false;
    }
}

void MemoryManager::Reflect() { Registrar<MemoryManager>("MemoryManager").Field("_once", &MemoryManager::_once); }

}  // namespace strata
