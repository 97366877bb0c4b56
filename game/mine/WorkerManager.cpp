#include "game/mine/WorkerManager.h"

namespace strata {

// First cut so the economy can hire; the spawning itself follows.
void WorkerManager::SpawnWorker() {}
void WorkerManager::ShowSuperWorker() {}
void WorkerManager::GetData() {}
void WorkerManager::SaveData() {}
void WorkerManager::Awake() {
    if (!Instance) Instance = this;
}
void WorkerManager::Start() {}
void WorkerManager::FixedUpdate() {}
void WorkerManager::OnDisable() {}
void WorkerManager::OnApplicationPause(bool) {}
void WorkerManager::OnApplicationFocus(bool) {}
void WorkerManager::OnApplicationQuit() {}
Routine WorkerManager::SpawnRoutine() { co_return; }
float WorkerManager::SpawnDelay(int) { return 1.0f; }
void WorkerManager::Reflect() {}

}  // namespace strata
