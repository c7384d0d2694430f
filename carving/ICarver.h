#pragma once
// A brush that carvable areas can queue. An area reads the three operations
// in this order (bounds, mesh, outline) when a carve is queued and keeps the
// mesh by handle and the outline by value, so a carver may rebuild its
// outline before the queue runs, while the shared mesh shows its latest
// build.

#include <polyclipping/clipper.hpp>

#include "carving/CarveBounds.h"

namespace engine {
class Mesh;
}

namespace vesk {

class ICarver {
 public:
  virtual ~ICarver() = default;
  // The current brush's extent in world XY.
  virtual CarveBounds GetBounds() = 0;
  // The current outline, clockwise, in world integer units (VectorEx).
  virtual ClipperLib::Path GetVertices() = 0;
  // The triangulated brush in world coordinates (engine-owned, the
  // carver's own object; may be null before the first build).
  virtual engine::Mesh* GetMesh() = 0;
};

}  // namespace vesk
