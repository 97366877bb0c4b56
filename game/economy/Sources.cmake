# The economy: money, the tuning preferences, the economy manager, the saved state accessors, the
# remote tuning step and the start-up chain.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MoneyPrefix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Money.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Preferences.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EconomyTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventManagerScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GemCountUp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RemoteAbTesting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResetDataScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SavedGameRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneLauncher.cpp
)
