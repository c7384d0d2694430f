# Sources of the game flow (library `vesk_game`); listed only once they compile.
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BaseGameData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseGameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelManager.cpp
)
