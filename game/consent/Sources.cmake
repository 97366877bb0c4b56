# Consent: the two consent dialogs, the region list and the publisher's consent path.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ConsentRegions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsentTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GDPRController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GDPRIntegration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GDPRManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MurelGDPRSmart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrivacyPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SDKBundleManager.cpp
)
