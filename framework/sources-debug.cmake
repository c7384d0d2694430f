# Sources of the debug shapes (library `vesk_framework`); listed only once they compile.
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/debug/BatchedLineDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/debug/DebugDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/debug/DrawRectBounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/debug/VeskDebug.cpp
  ${CMAKE_CURRENT_LIST_DIR}/debug/VeskGizmos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/debug/VeskRuntimeDebug.cpp
)
