#pragma once
// A material: a shader plus named property values (colours, floats, ints,
// vectors, textures with their offset and scale). Values can be set under
// any name; HasProperty tells whether the shader declares the name, which is
// what callers test before relying on a property. A material without a
// shader declares nothing.
//
// Materials are engine-owned assets: make them with Object::Create<Material>
// (from a shader, or as a copy of another material) and keep Handles across
// frames. Renderers share a material or make their own copy of it (see
// Renderer). Textures are borrowed by handle.
//
// Thread: main thread only.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/ShaderPropertyType.h"
#include "engine/rendering/Texture.h"

namespace engine {

class Material final : public Object {
 public:
  // A material on `shader` (may be null) whose values are the shader's
  // declared defaults. Named after the shader unless a name is given.
  explicit Material(Shader* shader, std::string name = {});
  // A copy: same name, shader and values.
  explicit Material(const Material& source);

  Shader* GetShader() const { return _shader.Get(); }
  // Keeps the values already set and adds the new shader's defaults for
  // names not set yet.
  void SetShader(Shader* shader);
  bool HasProperty(std::string_view name) const;
  // Replaces every value with those of `source` (the shader stays).
  void CopyPropertiesFromMaterial(const Material& source);

  // Values under a name that was never set read as the shader's default, and
  // with no such declaration as zero (scale (1, 1), no texture).
  void SetColor(std::string_view name, const Color& value);
  Color GetColor(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int value);
  int GetInt(std::string_view name) const;
  void SetVector(std::string_view name, const Vector4& value);
  Vector4 GetVector(std::string_view name) const;
  void SetTexture(std::string_view name, Texture* texture);
  Texture* GetTexture(std::string_view name) const;
  void SetTextureOffset(std::string_view name, const Vector2& offset);
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureScale(std::string_view name, const Vector2& scale);
  Vector2 GetTextureScale(std::string_view name) const;

  // The main colour: "_BaseColor" when the shader declares it, else
  // "_Color". The main texture: "_BaseMap".
  std::string_view MainColorProperty() const;
  std::string_view MainTextureProperty() const;
  Color GetMainColor() const { return GetColor(MainColorProperty()); }
  void SetMainColor(const Color& value) { SetColor(MainColorProperty(), value); }
  Texture* GetMainTexture() const { return GetTexture(MainTextureProperty()); }
  void SetMainTexture(Texture* texture) { SetTexture(MainTextureProperty(), texture); }
  Vector2 GetMainTextureOffset() const { return GetTextureOffset(MainTextureProperty()); }
  void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset(MainTextureProperty(), offset); }
  Vector2 GetMainTextureScale() const { return GetTextureScale(MainTextureProperty()); }
  void SetMainTextureScale(const Vector2& scale) { SetTextureScale(MainTextureProperty(), scale); }

  int PassCount() const;
  // Selects `pass` for the next immediate draws (Graphics::DrawMeshNow).
  // Outside 0..PassCount()-1: the error "SetPass: pass index out of range"
  // and false; no shader: "SetPass: material has no shader" and false.
  bool SetPass(int pass);

 private:
  struct Value {
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 vector;
    float number = 0.0f;
    Handle<Texture> texture;
    Vector2 offset;
    Vector2 scale{1.0f, 1.0f};
  };
  Value& Slot(std::string_view name, ShaderPropertyType type);
  const Value* Read(std::string_view name) const;
  void AddDefaults(const Shader& shader);

  Handle<Shader> _shader;
  std::map<std::string, Value, std::less<>> _values;
};

}  // namespace engine
