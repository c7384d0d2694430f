# Sources of the focus navigation and the scrolling label (library `vesk_ui`).
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EventSystemTAB.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollingText.cpp
)
