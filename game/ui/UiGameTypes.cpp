/*
 * Calls the static Reflect of one component type after another, so that each can register its
 * name, fields and operations. A new component of this screen needs both its header above and a
 * call in this list.
 */
#include "game/ui/UiGameTypes.h"

#include "game/ui/AboutPanel.h"
#include "game/ui/AccessibilityRows.h"
#include "game/ui/AccessibilitySettings.h"
#include "game/ui/BasePanel.h"
#include "game/ui/ButtonScript.h"
#include "game/ui/BuyAmountSwitch.h"
#include "game/ui/CoinMovement.h"
#include "game/ui/CoinsMove.h"
#include "game/ui/DisableObject.h"
#include "game/ui/EnableDisable.h"
#include "game/ui/FirstSessionHints.h"
#include "game/ui/GamePlayGui.h"
#include "game/ui/GreyWhenDisabled.h"
#include "game/ui/HideOnEnable.h"
#include "game/ui/HudScript.h"
#include "game/ui/KeyboardShortcuts.h"
#include "game/ui/LanguageRow.h"
#include "game/ui/NotEnoughPanel.h"
#include "game/ui/NotationRow.h"
#include "game/ui/PlayStatistics.h"
#include "game/ui/Rename.h"
#include "game/ui/ResetOnDisable.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/SaveTransferRows.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/SettingsPages.h"
#include "game/ui/SoundManager.h"
#include "game/ui/StatisticsPanel.h"
#include "game/ui/TextMovement.h"
#include "game/ui/blinkLoadingDots.h"
#include "game/ui/vibrationManager.h"

namespace strata {

// BasePanel first: every panel type names it as its base.
void RegisterUiGameTypes() {
    BasePanel::Reflect();
    GamePlayGui::Reflect();
    NotEnoughPanel::Reflect();
    // Names BasePanel as its base in its Registrar, as StatisticsPanel does further down, so both
    // have to stay below the first call.
    SettingPanel::Reflect();
    ScreenFit::Reflect();
    HudScript::Reflect();
    ButtonScript::Reflect();
    CoinMovement::Reflect();
    CoinsMove::Reflect();
    TextMovement::Reflect();
    DisableObject::Reflect();
    // Its three switches are registered as properties with a getter and a setter, because they
    // live in the saved store and not in the object.
    SoundManager::Reflect();
    vibrationManager::Reflect();
    GreyWhenDisabled::Reflect();
    EnableDisable::Reflect();
    HideOnEnable::Reflect();
    SaveNotice::Reflect();
    SaveTransferRows::Reflect();
    ResetOnDisable::Reflect();
    Rename::Reflect();
    // Registers private members too, which compiles because Reflect belongs to the class itself.
    blinkLoadingDots::Reflect();
    BuyAmountSwitch::Reflect();
    KeyboardShortcuts::Reflect();
    NotationRow::Reflect();
    LanguageRow::Reflect();
    SettingsPages::Reflect();
    AboutPanel::Reflect();
    FirstSessionHints::Reflect();
    PlayStatistics::Reflect();
    // Has no field for PlayStatistics; it reaches that through the static Instance at each
    // refresh.
    StatisticsPanel::Reflect();
    AccessibilitySettings::Reflect();
    AccessibilityRows::Reflect();
}

}  // namespace strata
