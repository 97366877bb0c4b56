/*
 * Writes the version and the data folder into their labels on each opening, before the base panel
 * shows the page and pops it in.
 */
#include "game/ui/AboutPanel.h"

#include "engine/reflect/Reflect.h"
#include "engine/text/Strings.h"
#include "engine/ui/Text.h"

#ifndef STRATA_VERSION
#define STRATA_VERSION "0.0.0"
#endif

namespace strata {

namespace {

const Phrase kOnDevice{"about.data_on_device", "Kept on this device"};

}  // namespace

std::string AboutPanel::Version() { return STRATA_VERSION; }

void AboutPanel::OpenPanel() {
    if (versionText) versionText->text = "Strata " + Version();
    // With no folder named, the label gets the phrase instead, looked up anew at each opening.
    if (dataFolderText) dataFolderText->text = dataFolder.empty() ? Strings::Get(kOnDevice) : dataFolder;
    BasePanel::OpenPanel();
}

void AboutPanel::ClosePanel() { BasePanel::ClosePanel(); }

void AboutPanel::Reflect() {
    // dataFolder is static, so there is no pointer to member for Field; a getter reads it.
    Registrar<AboutPanel, BasePanel>("AboutPanel")
        .Field("versionText", &AboutPanel::versionText)
        .Field("dataFolderText", &AboutPanel::dataFolderText)
        .Property<std::string>("dataFolder", [](const AboutPanel&) { return AboutPanel::dataFolder; });
}

}  // namespace strata
