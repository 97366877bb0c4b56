# The mine: world and layers, miners, effects.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CustomMaterial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayerPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoneScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChunkScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayerScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelCompleteTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MiningManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CartScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AxeScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorkerScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorkerManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenRay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OuterStone.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeliCopter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RotorSpin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OffSetMover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TapEffects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectDisable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DemoScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MineTypes.cpp
)
