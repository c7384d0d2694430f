# Sources of the tween sequence component (library `vesk_feedback`).
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sequence/TweenSequence.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sequence/TweenSequenceData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sequence/TweenSequenceGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sequence/TweenSequenceState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sequence/TweenSequenceSteps.cpp
)
