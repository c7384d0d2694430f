# Sources of the characters, input and cameras (library `vesk_characters`); listed only
# once they compile.
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AimAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseCharacterController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseInputs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BotAimAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BotController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BotInputs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BotWaitAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HorizontalAim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PivotAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerInputs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplayInputs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StateAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VerticalAim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera/BaseCameraManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera/BaseVirtualCamera.cpp
)
