# Studio analytics: the recorder and sender, its event records and JSON
# writer, and the forwarding to the publisher's kit and the analytics
# service. Paths from the repository root.
list(APPEND VESK_SOURCES
  ${PROJECT_SOURCE_DIR}/variables/AnalyticsEvents.cpp
  ${PROJECT_SOURCE_DIR}/variables/AnalyticsJson.cpp
  ${PROJECT_SOURCE_DIR}/variables/AnalyticsService.cpp
  ${PROJECT_SOURCE_DIR}/variables/Lumakit.cpp
  ${PROJECT_SOURCE_DIR}/variables/VeskAnalyticsManager.cpp
  ${PROJECT_SOURCE_DIR}/variables/VeskData.cpp)
