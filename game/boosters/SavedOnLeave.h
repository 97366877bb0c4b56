#pragma once
// A component whose state must outlive the game being left. Whenever the game may be left (the
// component is disabled, the window loses focus, the app is paused or quits) it saves and makes
// the store durable at once, since a phone may end a paused game without another word; when the
// game comes back to the front it reads its state again.
#include "engine/core/Component.h"

namespace strata {

class SavedOnLeave : public Component {
public:
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    // Writes the state to the store; making it durable is left to the caller.
    virtual void SaveState() = 0;
    // The game is in front again after a loss of focus or a pause.
    virtual void Returned() = 0;

    void SaveWhenLeaving();
};

}  // namespace strata
