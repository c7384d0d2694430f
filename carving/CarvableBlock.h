#pragma once
// One grid cell of a carvable area: the outlines of the material left in it
// (integer units, relative to the area's origin) and its share of the wall
// mesh, those outlines extruded along z. A plain record owned by its area.

#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace vesk {

class CarvableBlock {
 public:
  ClipperLib::Paths polygons;
  std::vector<engine::Vector3> subVertices;
  std::vector<engine::Vector2> subTexCoords;
  std::vector<engine::Vector3> subNormals;
  std::vector<int> subTriangles;

  // Adopts `inPolygons` as the block's outlines and rebuilds its wall
  // arrays: per polygon of n points, 2n vertices (front at z 0, back at z
  // `depth`) and 6n indices (two triangles per side), indices relative to
  // this block's first vertex. Polygons without points add nothing.
  void UpdateSubEdgeMesh(ClipperLib::Paths inPolygons, float depth);
};

}  // namespace vesk
