#pragma once
// The outline and mesh builders shared by the sphere and touch carvers: a
// circle, and a capsule (stadium) along a finger's path. Outlines run
// clockwise in world XY; the mesh lies in the plane z = 0 with normals
// pointing out from each arc's centre.

#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/math/Vector2.h"

namespace engine {
class Mesh;
}

namespace vesk {

class CircleBrush {
 public:
  // n = segmentCount points from the bottom of the circle, clockwise:
  // point i at (-360 / n * i - 90) degrees. Fills `outline` (integer units)
  // and rebuilds `mesh` (vertices, normals, ear-clipped triangles).
  static void BuildCircle(const engine::Vector2& center, float diameter, int segmentCount, ClipperLib::Path& outline,
                          engine::Mesh& mesh);
  // n + 2 points: an arc of n / 2 + 1 points behind `begin` from angle
  // (direction + 270) down to (direction + 90), then an arc of the same
  // kind around `end` from (direction + 90) down to (direction - 90).
  // `angle` is the direction of travel in degrees.
  static void BuildCapsule(const engine::Vector2& begin, const engine::Vector2& end, float angle, float diameter,
                           int segmentCount, ClipperLib::Path& outline, engine::Mesh& mesh);
};

}  // namespace vesk
