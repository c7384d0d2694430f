# Remote (A/B) values: the file decoder (the manager itself is listed in
# sources.cmake). Paths from the repository root.
list(APPEND VESK_SOURCES ${PROJECT_SOURCE_DIR}/variables/RemoteValuesFile.cpp)
