# Sources of the post-processing effects (library `vesk_feedback`).
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PostProcessData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PostProcessManager.cpp
)
