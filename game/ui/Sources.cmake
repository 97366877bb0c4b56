# The gameplay screen and its panels.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BasePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePlayGui.cpp
)
