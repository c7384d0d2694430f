# Sources of the adaptive render quality (library `vesk_framework`).
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/quality/DynamicQuality.cpp
)
