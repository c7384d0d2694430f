#pragma once
// Simple meshes made in code for content without art: boxes, spheres,
// capsules, cylinders and planes, centred on their origin, with outward normals and
// 0..1 texture coordinates. Each call makes a new engine-owned Mesh (keep a
// Handle across frames). Sizes are in world units; a size at or below 0 is
// taken as 0.001 so the mesh stays drawable, and segment counts are raised
// to the smallest that still make the shape (3 around, 2 rings).
// Needs no GL: headless content builds its visible objects with it too.
//
// Thread: main thread only (needs a current engine context).

#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;

class ProceduralMesh {
 public:
  // An axis-aligned box of `size`; each face has its own vertices so edges stay sharp.
  static Mesh* Box(const Vector3& size, std::string name = "Box");
  static Mesh* Sphere(float radius, int segments = 24, int rings = 16, std::string name = "Sphere");
  // Upright along y: `height` is the whole length, caps included (at least 2 * radius).
  static Mesh* Capsule(float radius, float height, int segments = 24, int rings = 8, std::string name = "Capsule");
  // Upright along y, `height` the whole length, with flat caps (their own
  // vertices, so the rim stays sharp); a thin one is a disc.
  static Mesh* Cylinder(float radius, float height, int segments = 24, std::string name = "Cylinder");
  // In the x-z plane facing +y, `size` along x and z.
  static Mesh* Plane(const Vector2& size, std::string name = "Plane");
};

}  // namespace engine
