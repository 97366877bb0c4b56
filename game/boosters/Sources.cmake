# Boosters and rewards: shop boosters, timed offers, countdowns and the reward panels.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GoldenPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelUpPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfflineBonusManager.cpp
)
