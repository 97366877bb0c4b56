#pragma once
// The game as a player runs it: the window, real time, the SQLite save in the data folder, the
// device's wall clock, sound, and the mouse, touches and keys through the input bridge. Runs
// until the window closes, then quits the game so it saves.
#include "apps/common/GameHost.h"
#include "apps/strata/FrameDrawer.h"
#include "platform/sdl/SdlWindow.h"

namespace strata {

struct PlaySessionOptions {
    bool sound = true;
    double targetFrameRate = 60.0;  // the loop waits out the rest of a faster frame (vsync or not)
};

class PlaySession {
public:
    PlaySession(GameHost& host, SdlWindow& window, FrameDrawer& drawer, PlaySessionOptions options = {});
    // Launches the game and runs it; returns the process exit code.
    int Run();

private:
    GameHost& _host;
    SdlWindow& _window;
    FrameDrawer& _drawer;
    PlaySessionOptions _options;
};

}  // namespace strata
