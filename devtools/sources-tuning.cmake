# Sources of the tuning profiles and the debug menu's variable editors
# (library `vesk_devtools`).
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tuning/DebugPopulate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tuning/TweakData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tuning/TweakProfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tuning/TweakValueText.cpp
)
