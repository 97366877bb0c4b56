#include "game/boosters/SavedOnLeave.h"

#include "engine/store/KeyValueStore.h"

namespace strata {

void SavedOnLeave::SaveWhenLeaving() {
    SaveState();
    Prefs::Save();
}

void SavedOnLeave::OnDisable() { SaveWhenLeaving(); }

void SavedOnLeave::OnApplicationFocus(bool focused) {
    if (focused) Returned();
    else SaveWhenLeaving();
}

// A pause is left and resumed like a loss of focus, so time in the background counts either way.
void SavedOnLeave::OnApplicationPause(bool paused) {
    if (paused) SaveWhenLeaving();
    else Returned();
}

void SavedOnLeave::OnApplicationQuit() { SaveWhenLeaving(); }

}  // namespace strata
