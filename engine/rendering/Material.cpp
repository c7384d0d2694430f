/*
 * Stores a material's values in a map by name and hands the chosen pass to Graphics. Shader
 * defaults are copied into that map when a shader is set, so the getters read only the map and
 * never ask the shader. Setters go through Slot, which makes a missing entry, and getters through
 * Read, which does not. HasProperty works the other way round: it asks the shader and ignores the
 * stored values.
 */
#include "engine/rendering/Material.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/rendering/Graphics.h"

namespace engine {

Material::Material(Shader* shader, std::string name)
    : Object(name.empty() ? (shader ? shader->Name() : std::string("Material")) : std::move(name)), _shader(shader) {
  if (shader) AddDefaults(*shader);
}

// The base is built from the name alone rather than copied. Texture handles are copied, so both
// materials refer to the same textures.
Material::Material(const Material& source) : Object(source.Name()), _shader(source._shader), _values(source._values) {}

void Material::SetShader(Shader* shader) {
  _shader = Handle<Shader>(shader);
  if (shader) AddDefaults(*shader);
}

void Material::AddDefaults(const Shader& shader) {
  for (const ShaderProperty& property : shader.Properties()) {
    // A name already present is left alone: if _Color was set to red, a new shader's white default
    // for _Color does not replace it.
    if (_values.find(property.name) != _values.end()) continue;
    Value value;
    value.type = property.type;
    value.vector = property.vector;
    value.number = property.number;
    _values.emplace(property.name, value);
  }
}

bool Material::HasProperty(std::string_view name) const {
  const Shader* shader = _shader.Get();
  return shader && shader->FindProperty(name) != nullptr;
}

// The whole map is replaced, so values under names that `source` lacks are dropped.
void Material::CopyPropertiesFromMaterial(const Material& source) {
  if (&source == this) return;
  _values = source._values;
}

Material::Value& Material::Slot(std::string_view name, ShaderPropertyType type) {
  auto found = _values.find(name);
  if (found == _values.end()) {
    found = _values.emplace(std::string(name), Value{}).first;
    // The type is fixed when the entry is made. SetFloat on an existing Color entry writes
    // `number` but leaves both its type and its vector as they were.
    found->second.type = type;
  }
  return found->second;
}

const Material::Value* Material::Read(std::string_view name) const {
  auto found = _values.find(name);
  return found == _values.end() ? nullptr : &found->second;
}

void Material::SetColor(std::string_view name, const Color& value) {
  Slot(name, ShaderPropertyType::Color).vector = static_cast<Vector4>(value);
}
Color Material::GetColor(std::string_view name) const {
  const Value* value = Read(name);
  return value ? Color(value->vector) : Color();
}
void Material::SetFloat(std::string_view name, float value) { Slot(name, ShaderPropertyType::Float).number = value; }
float Material::GetFloat(std::string_view name) const {
  const Value* value = Read(name);
  return value ? value->number : 0.0f;
}
// Ints are kept as floats, which hold whole numbers exactly up to 16777216; beyond that,
// neighbours can merge.
void Material::SetInt(std::string_view name, int value) {
  Slot(name, ShaderPropertyType::Int).number = static_cast<float>(value);
}
int Material::GetInt(std::string_view name) const {
  const Value* value = Read(name);
  // Rounds instead of truncating, with halves going away from zero: a stored 2.5 reads as 3 and
  // -2.5 as -3.
  return value ? static_cast<int>(std::lround(value->number)) : 0;
}
void Material::SetVector(std::string_view name, const Vector4& value) {
  Slot(name, ShaderPropertyType::Vector).vector = value;
}
Vector4 Material::GetVector(std::string_view name) const {
  const Value* value = Read(name);
  return value ? value->vector : Vector4();
}
void Material::SetTexture(std::string_view name, Texture* texture) {
  Slot(name, ShaderPropertyType::Texture).texture = Handle<Texture>(texture);
}
Texture* Material::GetTexture(std::string_view name) const {
  const Value* value = Read(name);
  return value ? value->texture.Get() : nullptr;
}
// May come before SetTexture: the entry is then made with no texture and scale (1, 1), and a later
// SetTexture keeps the offset.
void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
  Slot(name, ShaderPropertyType::Texture).offset = offset;
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
  const Value* value = Read(name);
  return value ? value->offset : Vector2();
}
void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
  Slot(name, ShaderPropertyType::Texture).scale = scale;
}
Vector2 Material::GetTextureScale(std::string_view name) const {
  const Value* value = Read(name);
  return value ? value->scale : Vector2(1.0f, 1.0f);
}

// Depends on the shader's declaration only; storing a value under _BaseColor by hand does not
// change the choice.
std::string_view Material::MainColorProperty() const {
  return HasProperty("_BaseColor") ? std::string_view("_BaseColor") : std::string_view("_Color");
}
std::string_view Material::MainTextureProperty() const {
  return "_BaseMap";
}

int Material::PassCount() const {
  const Shader* shader = _shader.Get();
  return shader ? shader->PassCount() : 0;
}

// On failure Graphics is not called, so the pass selected earlier stays in force for DrawMeshNow.
// Callers should test the result before drawing.
bool Material::SetPass(int pass) {
  if (!_shader.Get()) {
    Log::Error("SetPass: material has no shader", this);
    return false;
  }
  if (pass < 0 || pass >= PassCount()) {
    Log::Error("SetPass: pass index out of range", this);
    return false;
  }
  Graphics::Current().SelectPass(*this, pass);
  return true;
}

}  // namespace engine
