# Components that serve the device: the launch counter, the notification day counter and the
# low-memory handler.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AndroidPushNotificationManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemoryManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PushNotificationManager.cpp
)
