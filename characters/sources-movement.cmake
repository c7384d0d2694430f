# Sources of the movement kit abilities (library `vesk_characters`).
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/movement/BaseClampMoveAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movement/BaseClampPositionAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movement/BaseCrowdClampMoveAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movement/BaseCrowdMoveAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movement/BaseGravityAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movement/BaseGroundedAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movement/BaseJumpAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movement/BaseMoveAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movement/BaseProgressionAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movement/BaseRotationAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movement/BaseSplineAbility.cpp
)
