#pragma once
// A shader as the rendering model sees it: a name, the properties materials
// on it carry, and its number of passes. Shaders are registered per engine
// context (the built-in ones exist from the start) and looked up by name;
// a name nobody registered finds nothing, which callers must handle.
//
// Built in: "Engine/Standard" (lit, two passes; "_BaseColor", "_Color",
// "_BaseMap", "_EmissionColor", "_Smoothness"), "Engine/Unlit" ("_BaseColor",
// "_Color", "_BaseMap") and "Engine/VertexColor" (per-vertex
// colours for debug lines; "_Color", "_ZTest", "_Cull", "_ZWrite").
//
// Thread: main thread only. Shaders are owned by the engine context.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/rendering/ShaderCpuProgram.h"
#include "engine/rendering/ShaderProperty.h"

namespace engine {

class Shader final : public Object {
 public:
  Shader(std::string name, std::vector<ShaderProperty> properties, int passCount);

  // The registered shader of that name in the current context, or null.
  static Shader* Find(std::string_view name);
  // Registers a shader under its name; a name already registered is
  // replaced for later lookups (materials keep the shader they have).
  // `passCount` below 1 counts as 1. Returns the new shader (engine-owned).
  static Shader* Register(std::string name, std::vector<ShaderProperty> properties, int passCount = 1);

  const std::vector<ShaderProperty>& Properties() const { return _properties; }
  // The declared property of that name, or null.
  const ShaderProperty* FindProperty(std::string_view name) const;
  int PassCount() const { return _passCount; }

  // See ShaderCpuProgram; an empty program removes it.
  void SetCpuProgram(ShaderCpuProgram program) { _cpuProgram = std::move(program); }
  const ShaderCpuProgram& CpuProgram() const { return _cpuProgram; }

 private:
  std::vector<ShaderProperty> _properties;
  int _passCount = 1;
  ShaderCpuProgram _cpuProgram;
};

}  // namespace engine
