/*
 * Holds a shader's declared properties and pass count, and leaves registration and lookup by name
 * to the current Graphics.
 */
#include "engine/rendering/Shader.h"

#include <algorithm>

#include "engine/rendering/Graphics.h"

namespace engine {

Shader::Shader(std::string name, std::vector<ShaderProperty> properties, int passCount)
    : Object(std::move(name)), _properties(std::move(properties)), _passCount(std::max(1, passCount)) {}

Shader* Shader::Find(std::string_view name) { return Graphics::Current().FindShader(name); }

Shader* Shader::Register(std::string name, std::vector<ShaderProperty> properties, int passCount) {
  Shader* shader = Object::Create<Shader>(std::move(name), std::move(properties), passCount);
  Graphics::Current().RegisterShader(*shader);
  return shader;
}

// Scans in declaration order, so the first of two equal names wins. The pointer refers into this
// shader's own list and must not outlive the shader.
const ShaderProperty* Shader::FindProperty(std::string_view name) const {
  for (const ShaderProperty& property : _properties) {
    if (property.name == name) return &property;
  }
  return nullptr;
}

}  // namespace engine
