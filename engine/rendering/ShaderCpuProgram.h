#pragma once
// An optional CPU stand-in for a shader, so that immediate draws into a
// render texture change its CPU pixels headless (tests read them back). A
// shader without one only records such draws.
//
// `toViewport` places a world-space vertex in the target (0..1 on each
// axis, origin bottom left); `shade` gives a covered pixel's new colour from
// its present one for the selected pass. Both are called on the main thread
// during Graphics::DrawMeshNow and must not draw themselves.

#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Material;

struct ShaderCpuProgram {
  std::function<Vector2(const Material& material, const Vector3& worldPosition)> toViewport;
  std::function<Color(const Material& material, int pass, const Color& destination)> shade;

  bool IsSet() const { return static_cast<bool>(toViewport) && static_cast<bool>(shade); }
};

}  // namespace engine
