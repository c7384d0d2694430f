#pragma once
// One recorded draw: what was drawn, with which material and pass, where
// (object-to-world matrix), into which target, and for which camera. The
// headless engine keeps these so tests read what a presenter would draw.
// Handles, not pointers: a submission may outlive what it names.

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class Renderer;
class RenderTexture;

enum class DrawKind : std::uint8_t {
  Clear,     // the target was cleared (`clearColor`, `clearColorBuffer`, `clearDepth`)
  Mesh,      // a mesh was drawn (`mesh`, `material`, `pass`, `matrix`, `subMesh`)
};

struct DrawSubmission {
  DrawKind kind = DrawKind::Mesh;
  Handle<Mesh> mesh;
  Handle<Material> material;
  // The pass selected by Material::SetPass for immediate draws; -1 means
  // every pass (camera and per-frame draws).
  int pass = -1;
  int subMesh = 0;
  Matrix4x4 matrix = Matrix4x4::identity;
  int layer = 0;
  // The camera that drew it (camera renders), or that a per-frame draw was
  // limited to; none: every camera, or an immediate draw.
  Handle<Camera> camera;
  // The renderer a camera drew; none for direct draws.
  Handle<Renderer> renderer;
  // The target; none: the screen.
  Handle<RenderTexture> target;
  bool castShadows = true;
  bool receiveShadows = true;
  // Clears only.
  Color clearColor;
  bool clearColorBuffer = false;
  bool clearDepth = false;
};

}  // namespace engine
