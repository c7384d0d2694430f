# Sources of the debug menu (library `vesk_devtools`).
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/debugmenu/DebugButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/debugmenu/DebugCategory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/debugmenu/DebugDragArrow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/debugmenu/DebugMenu.cpp
)
