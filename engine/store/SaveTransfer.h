#pragma once
// The Settings rows that export and import the save as text reach the platform through these
// hooks: the desktop writes a file in the data folder and the clipboard, the browser downloads
// and uploads a file. Unset (the driver, tests): the rows say they are not available here.
// What became of a request is told to the player through Tell, which the save notice shows.
#include <functional>
#include <string>

namespace strata {

class SaveTransfer {
public:
    // Exports the save; answers the line for the player.
    static std::function<std::string()>& ExportHook();
    // Starts an import (it may finish later, once no game runs); answers the line for the player.
    static std::function<std::string()>& ImportHook();

    static void Tell(std::string line);
    static std::string TakeTold();
};

}  // namespace strata
