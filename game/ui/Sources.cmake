# The gameplay screen: panels and pop-up stack, HUD, settings, sound and haptics, screen utilities.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BasePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePlayGui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePlayGuiHud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotEnoughPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenFit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HudScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoinMovement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoinsMove.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextMovement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DisableObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vibrationManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GreyWhenDisabled.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnableDisable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HideOnEnable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveNotice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLanguage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LanguageRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveTransferRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResetOnDisable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rename.cpp
  ${CMAKE_CURRENT_LIST_DIR}/blinkLoadingDots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NamedCall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiAnalytics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumberNotation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuyAmountSwitch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyboardShortcuts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotationRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsPages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Accessibility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccessibilitySettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccessibilityRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AboutPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirstSessionHints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayStatistics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatisticsPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiGameTypes.cpp
)
# The About page names the version the project is built as.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/AboutPanel.cpp PROPERTIES COMPILE_DEFINITIONS STRATA_VERSION="${PROJECT_VERSION}")
