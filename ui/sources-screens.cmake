# Sources of the screens, navigation and boot loader (library `vesk_ui`);
# listed only once they compile.
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Splash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UILoadingText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIView.cpp
)
