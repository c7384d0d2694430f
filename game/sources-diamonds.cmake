# Sources of the diamonds (library `vesk_game`); listed only once they compile.
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BaseDiamondBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiamondsCount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiamondsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HideNoDiamonds.cpp
)
