#pragma once
// The About page of the settings: the game's version, where the desktop keeps its data, the
// desktop's keys and the open-source software the game is built with (listed in its prefab,
// with each licence). The app that knows a data folder names it before the game starts.
#include "game/ui/BasePanel.h"

#include <string>

namespace strata {

class Text;

class AboutPanel : public BasePanel {
public:
    // Set by the desktop app; empty where the save lives elsewhere (the browser, a test).
    inline static std::string dataFolder;

    Text* versionText = nullptr;
    Text* dataFolderText = nullptr;

    void OpenPanel() override;
    void ClosePanel() override;

    static std::string Version();
    static void Reflect();
};

}  // namespace strata
