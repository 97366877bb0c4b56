#include "game/ui/SaveTransferRows.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveTransfer.h"

namespace strata {

void SaveTransferRows::ExportSave() {
    auto& hook = SaveTransfer::ExportHook();
    if (!hook) {
        SaveTransfer::Tell("Exporting the save is not available here");
        return;
    }
    // The export holds the game as it is this moment, not as the last autosave left it.
    Engine::Current().SaveState();
    Prefs::Save();
    SaveTransfer::Tell(hook());
}

void SaveTransferRows::ImportSave() {
    auto& hook = SaveTransfer::ImportHook();
    SaveTransfer::Tell(hook ? hook() : "Importing a save is not available here");
}

void SaveTransferRows::Reflect() {
    Registrar<SaveTransferRows>("SaveTransferRows")
        .Operation("ExportSave", &SaveTransferRows::ExportSave)
        .Operation("ImportSave", &SaveTransferRows::ImportSave);
}

}  // namespace strata
