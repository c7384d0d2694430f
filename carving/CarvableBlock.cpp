/*
 * Turns a block's outlines into strips of wall quads along z, built in local arrays and moved into
 * the block's fields at the end, so each call replaces the old wall whole.
 */
#include "carving/CarvableBlock.h"

#include <utility>

#include "carving/VectorEx.h"

namespace vesk {

void CarvableBlock::UpdateSubEdgeMesh(ClipperLib::Paths inPolygons, float depth) {
  polygons = std::move(inPolygons);

  std::size_t pointCount = 0;
  for (const ClipperLib::Path& polygon : polygons) pointCount += polygon.size();
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> texCoords;
  std::vector<engine::Vector3> normals;
  std::vector<int> triangles;
  vertices.reserve(pointCount * 2);
  texCoords.reserve(pointCount * 2);
  normals.reserve(pointCount * 2);
  triangles.reserve(pointCount * 6);

  for (const ClipperLib::Path& polygon : polygons) {
    // Indices count on from the vertices of earlier polygons; each point takes two slots, the
    // front at the even index and the back at the odd one.
    const int base = static_cast<int>(vertices.size());
    const int n = static_cast<int>(polygon.size());
    for (int i = 0; i < n; ++i) {
      engine::Vector3 front = VectorEx::ToVector3f(polygon[static_cast<std::size_t>(i)]);
      engine::Vector3 back = front;
      back.z = depth;
      vertices.push_back(front);
      vertices.push_back(back);
      texCoords.emplace_back(0.0f, 0.0f);
      texCoords.emplace_back(0.0f, 0.1f);
      normals.emplace_back(0.0f, 1.0f, 0.0f);
      normals.emplace_back(0.0f, 1.0f, 0.0f);
    }
    for (int i = 0; i < n; ++i) {
      // The last point joins back to the first to close the wall: a lone square ends with bi 6, ti
      // 7, bn 0 and tn 1, giving the triangles 6, 0, 7 and 0, 1, 7.
      const int next = i + 1 == n ? 0 : i + 1;
      const int bi = base + 2 * i;
      const int ti = bi + 1;
      const int bn = base + 2 * next;
      const int tn = bn + 1;
      triangles.insert(triangles.end(), {bi, bn, ti, bn, tn, ti});
    }
  }
  subVertices = std::move(vertices);
  subTexCoords = std::move(texCoords);
  subNormals = std::move(normals);
  subTriangles = std::move(triangles);
}

}  // namespace vesk
