# Sources of the progress displays (library `vesk_game`).
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LevelProgression.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OverallProgression.cpp
)
