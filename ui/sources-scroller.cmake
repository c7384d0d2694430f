# Sources of the touch scroller (library `vesk_ui`).
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ScrollBehavior.cpp
)
