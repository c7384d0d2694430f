# Variables and events (appended to the `vesk` library). Paths from the
# repository root.
set(_vesk_variables_sources
  RemoteVariablesManager.cpp
  SceneReference.cpp
  VeskAssets.cpp
  VeskBool.cpp
  VeskDataAsset.cpp
  VeskEnumMembers.cpp
  VeskEvent.cpp
  VeskFlagList.cpp
  VeskFloat.cpp
  VeskGameState.cpp
  VeskGameplayState.cpp
  VeskInt.cpp
  VeskLayerMask.cpp
  VeskLevelState.cpp
  VeskMenuState.cpp
  VeskSceneObject.cpp
  VeskSceneReference.cpp
  VeskString.cpp
  VeskValueText.cpp
  VeskValueTraits.cpp
  VeskVector2.cpp
  VeskVector3.cpp
  VeskVectorText.cpp
)
foreach(_src IN LISTS _vesk_variables_sources)
  list(APPEND VESK_SOURCES ${PROJECT_SOURCE_DIR}/variables/${_src})
endforeach()
# Where designer data assets are found when nothing overrides it.
set_source_files_properties(${PROJECT_SOURCE_DIR}/variables/VeskAssets.cpp PROPERTIES
  COMPILE_DEFINITIONS VESK_ASSETS_DIR="${PROJECT_SOURCE_DIR}/content/assets")
