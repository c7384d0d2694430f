# Sources of the league ladder (library `vesk_ui`).
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LeagueItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeaguesBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeaguesBehaviorShow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RankItem.cpp
)
