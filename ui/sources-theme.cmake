# Sources of the interface theme and the in-game labels (library `vesk_ui`).
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GetIconSprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelNumberText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformLookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIColorListener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFontListener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIInstructions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIPraise.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIProgressionCircle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIScore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIStage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UITheme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VersionNumberText.cpp
)
