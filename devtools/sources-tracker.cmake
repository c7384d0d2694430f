# Sources of the project time tracker (library `vesk_devtools`): the record of tasks
# and days, its XML form, and the recorder that keeps it in a file.
find_package(pugixml REQUIRED CONFIG)
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tracker/TimeTrackerClock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tracker/TimeTrackerInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tracker/TimeTrackerRecorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tracker/TimeTrackerXml.cpp
)
# The XML reader and writer are private to the developer tools.
list(APPEND VESK_PRIVATE_DEPS pugixml::pugixml)
