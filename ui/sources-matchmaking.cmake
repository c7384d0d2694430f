# Sources of the opponent names, flags and matchmaking screen (library
# `vesk_ui`); listed only once they compile.
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FlagDictionary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlagSwatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIMatchmaking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UsernamesAndFlags.cpp
)
