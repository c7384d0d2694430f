# Sources of the occluder fader (library `vesk_feedback`).
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Fader.cpp
)
