# Sources of the clickable widgets (library `vesk_ui`).
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ButtonBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClickableBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SizeDeltaSetter.cpp
)
