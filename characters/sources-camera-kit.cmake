# Sources of the camera components and the single-rig camera (library `vesk_characters`).
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/camera/BaseCameraBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera/BaseCameraClampPosition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera/BaseCameraComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera/BaseCameraFollowCrowdPosition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera/BaseCameraFollowPosition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera/BaseCameraFollowRotation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera/BaseCameraLookAt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera/BaseCameraRotateAround.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera/BaseCameraZoom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera/CameraPlayerSetter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera/LookAtPoolComponent.cpp
)
