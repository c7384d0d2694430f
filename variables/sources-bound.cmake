# Variable-bound components: listeners and labels. Paths from the repository root.
list(APPEND VESK_SOURCES
  ${PROJECT_SOURCE_DIR}/variables/VeskVarListener.cpp
  ${PROJECT_SOURCE_DIR}/variables/VeskVarText.cpp)
