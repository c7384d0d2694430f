# Sources of the zone colours, the level-track kit (bending, splines) and the
# theme colour widgets (library `vesk_game`); listed only once they compile.
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BaseColorsListener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseLevelBender.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseLevelChunk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatmullRom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColorHighlight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColorModified.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColorSwitchBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColorsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Spline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SplineTrigger.cpp
)
