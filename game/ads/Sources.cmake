# Ads and analytics: the ad manager, the reward buttons and the dispatch of rewards, analytics.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RewardButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RvListManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiManagerForVideo.cpp
)
# The ad manager, the analytics event catalogue and install attribution.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AdsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdsTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AttributionIntegration.cpp
)
