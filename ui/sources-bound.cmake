# Sources of the variable-bound widgets (library `vesk_ui`).
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DropdownBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputFieldBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwitchBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VeskEnumAssigner.cpp
)
