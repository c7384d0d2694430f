# Sources of the listeners, one-argument events, field markers, small tools
# and vector swizzles (library `vesk_framework`); the events, markers and swizzles are
# headers only.
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/listeners/ComponentListener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listeners/OnCollisionListener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listeners/OnTriggerListener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tools/AnimationEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tools/ChildrenBounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tools/InputSimulation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tools/OpenInBrowser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tools/ProgramStarter.cpp
)
