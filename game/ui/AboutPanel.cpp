#include "game/ui/AboutPanel.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"

#ifndef STRATA_VERSION
#define STRATA_VERSION "0.0.0"
#endif

namespace strata {

std::string AboutPanel::Version() { return STRATA_VERSION; }

void AboutPanel::OpenPanel() {
    if (versionText) versionText->text = "Strata " + Version();
    if (dataFolderText) dataFolderText->text = dataFolder.empty() ? "Kept on this device" : dataFolder;
    BasePanel::OpenPanel();
}

void AboutPanel::ClosePanel() { BasePanel::ClosePanel(); }

void AboutPanel::Reflect() {
    Registrar<AboutPanel, BasePanel>("AboutPanel")
        .Field("versionText", &AboutPanel::versionText)
        .Field("dataFolderText", &AboutPanel::dataFolderText)
        .Property<std::string>("dataFolder", [](const AboutPanel&) { return AboutPanel::dataFolder; });
}

}  // namespace strata
