#include "game/economy/ResetDataScript.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"
#include "game/economy/DataManager.h"

namespace strata {

void ResetDataScript::OnEnable() {
    // Only keys a layer ever wrote are cleared; absent ones stay absent.
    for (int n = 0; n < kLayers; ++n)
        if (Prefs::HasKey(DataManager::LastWorkingIndexKey(n))) DataManager::LastWorkingIndex(n, 0);
    for (int n = 0; n < kLayers; ++n)
        if (Prefs::HasKey(DataManager::IsLayerUnlockedKey(n))) DataManager::IsLayerUnlocked(n, 0);
    if (DataManager::CurrentWorldIndex() == 0) DataManager::TotalEmployeesUnlocked(kHiredOnReturn);
    // The new world index is saved already; save the cleared layers with it, so a crash here
    // cannot start the new world on the old world's progress.
    Prefs::Save();
    Engine::Current().LoadSceneAsync("GamePlay");
}

void ResetDataScript::Reflect() { Registrar<ResetDataScript>("ResetDataScript"); }

}  // namespace strata
