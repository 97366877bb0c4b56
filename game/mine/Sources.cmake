# The mine: world and layers, miners, effects.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/WorkerManager.cpp
)
