# Sources of the framework core (library `vesk_framework`); listed only once they compile.
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ObjectPooler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PooledObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PooledParticles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VeskBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VeskCoroutiner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VeskExtensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VeskUtilities.cpp
)
