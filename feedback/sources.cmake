# Sources of the feedback dispatch and the effect managers (library `vesk_feedback`);
# listed only once they compile.
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FeedbackData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FeedbackDispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FeedbackObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FeedbackRuntimeObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FOVManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleEffectsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenshakeManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlowMotionManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlowmotionVolume.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextEffectsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VibrationManager.cpp
)
