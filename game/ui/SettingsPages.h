#pragma once
// The settings' buttons to the pages behind them (statistics, about): each page opens over the
// settings on the pop-up stack, so closing it (its close control or the back key) shows the
// settings again.
#include "engine/core/Component.h"

namespace strata {

class BasePanel;

class SettingsPages : public Component {
public:
    // Set in the scene; a page that is missing opens nothing.
    BasePanel* statisticsPanel = nullptr;
    BasePanel* aboutPanel = nullptr;

    void OpenStatistics();
    void OpenAbout();

    static void Reflect();

private:
    void Open(BasePanel* page);
};

}  // namespace strata
