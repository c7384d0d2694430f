# Sources of the diving contest and the pool (library `vesk_game`); listed only
# once they compile.
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Bounceable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Bouncy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DivingPlatform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dummy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoalTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PositionOffset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Water.cpp
)
