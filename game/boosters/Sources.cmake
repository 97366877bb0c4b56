# Boosters and rewards: shop boosters, timed offers, countdowns and the reward panels.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GoldenPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelUpPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfflineBonusManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BonusTimers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoosterEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoosterManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoosterTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CountdownText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FreeGemsTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InGameBooster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PermanentEarningBonus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PermanentEarningTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SavedCountdown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SavedOnLeave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpeedBoosterTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpeedPanel.cpp
)
