#include "game/ui/SettingsPages.h"

#include "engine/reflect/Reflect.h"
#include "game/ui/GamePlayGui.h"

namespace strata {

void SettingsPages::OpenStatistics() { Open(statisticsPanel); }
void SettingsPages::OpenAbout() { Open(aboutPanel); }

void SettingsPages::Open(BasePanel* page) {
    GamePlayGui* screen = GamePlayGui::Instance;
    if (!screen || !page) return;
    // One page over the settings, as the not-enough panel lets the shop open over a panel.
    screen->canShowStore = true;
    screen->ShowPopUp(page);
    screen->canShowStore = false;
}

void SettingsPages::Reflect() {
    Registrar<SettingsPages>("SettingsPages")
        .Field("statisticsPanel", &SettingsPages::statisticsPanel)
        .Field("aboutPanel", &SettingsPages::aboutPanel)
        .Operation("OpenStatistics", &SettingsPages::OpenStatistics)
        .Operation("OpenAbout", &SettingsPages::OpenAbout);
}

}  // namespace strata
