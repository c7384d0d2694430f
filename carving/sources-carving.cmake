# Sources of the mesh-carving toolkit (library `vesk_carving`), on Clipper 6.
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CarvableArea.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarvableAreaRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarvableBlock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarvingShaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CircleBrush.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Edge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshCarver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SliceCutter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SliceCutterDemo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SphereCarver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchCarver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Triangle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Triangulate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VectorEx.cpp
)

# Clipper 6 (Debian libpolyclipping-dev). Public: the carving headers use its
# point and path types.
find_package(PkgConfig REQUIRED)
pkg_check_modules(POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)
list(APPEND VESK_DEPS PkgConfig::POLYCLIPPING)
