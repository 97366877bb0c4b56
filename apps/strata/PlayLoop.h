#pragma once
// The game as a player runs it: the window, real time, the SQLite save in the data folder, the
// device's wall clock, sound, and the mouse, touches and keys through the input bridge. Runs
// until the window closes, then quits the game so it saves.
//
// Two things stand between the window and the game. While the house ad's card is on screen the
// pointer works the card (its close control, a click on the ad) and nothing reaches the game.
// F1 shows and hides the developer's inspector; while it is shown the keys, the pointer and the
// wheel work the inspector alone: Up/Down select, Right/Left open and close (or step in and
// out), Page Up/Down move a page, Escape hides it, a click selects a row or opens it at its
// sign, and the wheel moves through the pane last clicked (the tree until then).
#include "apps/client/FrameDrawer.h"
#include "apps/client/HouseAdCard.h"
#include "apps/common/GameHost.h"
#include "platform/sdl/SdlWindow.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace strata {

class SdlInputBridge;

struct PlayLoopOptions {
    bool sound = true;
    // Where the Settings rows export the save to and import it from (beside the clipboard).
    std::filesystem::path dataFolder;
    double targetFrameRate = 60.0;  // the loop waits out the rest of a faster frame (vsync or not)
};

class PlayLoop {
public:
    PlayLoop(GameHost& host, SdlWindow& window, FrameDrawer& drawer, PlayLoopOptions options = {});
    // Launches the game and runs it; returns the process exit code.
    int Run();

private:
    // Hands each event to the inspector, the ad card or the game.
    void Route(const std::vector<WindowEvent>& events);
    void InspectorKey(const WindowEvent& e);
    void InspectorPointer(const WindowEvent& e);
    // The Settings rows' export and import; an import waits for the end of the frame.
    void InstallSaveTransfer();
    void ImportBetweenFrames();

    GameHost& _host;
    SdlWindow& _window;
    FrameDrawer& _drawer;
    PlayLoopOptions _options;
    SdlInputBridge* _input = nullptr;  // while Run runs
    HouseAdTaps _adTaps;
    bool _wheelOnFields = false;
    bool _importAsked = false;
};

}  // namespace strata
