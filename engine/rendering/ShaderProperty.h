#pragma once
// One property a shader declares: its name, kind and the value a new
// material starts with. Texture properties start with no texture, offset
// (0, 0) and scale (1, 1).

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/rendering/ShaderPropertyType.h"

namespace engine {

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  // Colour and vector properties use `vector` (a colour as r, g, b, a);
  // float and int properties use `number`.
  Vector4 vector;
  float number = 0.0f;
};

}  // namespace engine
