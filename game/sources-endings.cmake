# Sources of the level-track kit's endings and triggers (library `vesk_game`).
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BaseDeathTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseEndingStairs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseEndingStep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseEndingTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FinishLinePointer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RandomClipBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RandomOffsetBehavior.cpp
)
