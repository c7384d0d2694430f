# Sources of the dive abilities and the ragdoll (library `vesk_characters`); listed only
# once they compile.
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/abilities/AnimationsAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/abilities/BaseAnimationsAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/abilities/BaseRagdollBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/abilities/FlipAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/abilities/JumpAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/abilities/RagdollAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/abilities/SkinAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/abilities/SwimmingAbility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/abilities/TutorialAbility.cpp
)
