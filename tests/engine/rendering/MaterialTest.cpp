/*
 * Checks how materials store and read property values, select a pass and are copied. The shader
 * decides which names are declared, their defaults, where the main colour and texture go, and how
 * many passes exist; the material holds the values set on it. A copy is made either directly or by
 * a renderer, which makes its own on the first GetMaterial and frees it when its object is
 * destroyed.
 */
#include "engine/rendering/Material.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/Texture2D.h"
#include "RenderingTestFixture.h"

namespace engine {
namespace {

using MaterialTest = testing::RenderingTest;

TEST_F(MaterialTest, ShadersAreFoundByNameAndMayBeMissing) {
  EXPECT_NE(Shader::Find("Engine/Standard"), nullptr);
  EXPECT_NE(Shader::Find("Engine/VertexColor"), nullptr);
  EXPECT_EQ(Shader::Find("Game/Carvable"), nullptr);

  Shader* custom = Shader::Register("Game/Carvable", {{"_MaskTexture", ShaderPropertyType::Texture}}, 4);
  EXPECT_EQ(Shader::Find("Game/Carvable"), custom);
  EXPECT_EQ(custom->PassCount(), 4);
}

TEST_F(MaterialTest, HasPropertyAsksTheShaderAndValuesStartAtItsDefaults) {
  auto* material = Object::Create<Material>(Shader::Find("Engine/VertexColor"));
  EXPECT_TRUE(material->HasProperty("_ZTest"));
  // Nothing has been set yet, so this 4 is the shader's default.
  EXPECT_EQ(material->GetInt("_ZTest"), 4);
  EXPECT_FALSE(material->HasProperty("_BaseColor"));

  material->SetColor("_Undeclared", Color::red);
  EXPECT_FALSE(material->HasProperty("_Undeclared")) << "a stored value does not declare a property";
  EXPECT_EQ(material->GetColor("_Undeclared"), Color::red);

  // Without a shader, reads still give neutral values: a default vector, and a scale of (1, 1),
  // which leaves texture coordinates unchanged where zero would collapse them.
  auto* bare = Object::Create<Material>(nullptr);
  EXPECT_FALSE(bare->HasProperty("_Color"));
  EXPECT_EQ(bare->GetVector("_Missing"), Vector4());
  EXPECT_EQ(bare->GetTextureScale("_Missing"), Vector2(1, 1));
}

TEST_F(MaterialTest, MainColourAndTextureFollowTheShadersNames) {
  auto* standard = Object::Create<Material>(Shader::Find("Engine/Standard"));
  // The same call writes _BaseColor here and _Color for the vertex colour shader below, so callers
  // need not know the name.
  standard->SetMainColor(Color::green);
  EXPECT_EQ(standard->GetColor("_BaseColor"), Color::green);
  standard->SetMainTextureOffset({-0.5f, 0});
  EXPECT_EQ(standard->GetTextureOffset("_BaseMap"), Vector2(-0.5f, 0));

  auto* colored = Object::Create<Material>(Shader::Find("Engine/VertexColor"));
  colored->SetMainColor(Color::blue);
  EXPECT_EQ(colored->GetColor("_Color"), Color::blue);
}

TEST_F(MaterialTest, CopiesAreIndependent) {
  auto* original = Object::Create<Material>(Shader::Find("Engine/Standard"), "Water");
  auto* texture = Object::Create<Texture2D>(4, 4);
  original->SetTexture("_BaseMap", texture);
  original->SetFloat("_Smoothness", 0.25f);

  // The values are copied but the texture is not: both materials point to one Texture2D.
  auto* copy = Object::Create<Material>(*original);
  copy->SetFloat("_Smoothness", 0.75f);
  EXPECT_EQ(copy->Name(), "Water");
  EXPECT_EQ(copy->GetShader(), original->GetShader());
  EXPECT_EQ(copy->GetTexture("_BaseMap"), texture);
  EXPECT_FLOAT_EQ(original->GetFloat("_Smoothness"), 0.25f);
}

TEST_F(MaterialTest, SetPassRefusesPassesTheShaderLacks) {
  auto* material = Object::Create<Material>(Shader::Find("Engine/Unlit"));
  EXPECT_TRUE(material->SetPass(0));
  // This shader has a single pass, so 1 is the first index out of range.
  EXPECT_FALSE(material->SetPass(1));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SetPass: pass index out of range"));
}

TEST_F(MaterialTest, RendererMaterialIsAPerObjectCopy) {
  auto* shared = Object::Create<Material>(Shader::Find("Engine/Standard"), "Goal");
  shared->SetMainColor(Color::white);
  auto* first = GameObject::Create("First")->AddComponent<MeshRenderer>();
  auto* second = GameObject::Create("Second")->AddComponent<MeshRenderer>();
  first->SetSharedMaterial(shared);
  second->SetSharedMaterial(shared);

  // GetMaterial clones on first use and puts the clone in this renderer's slot. SharedMaterial
  // just reads the slot, so the second renderer still shows the original.
  Material* instance = first->GetMaterial();
  ASSERT_NE(instance, shared);
  EXPECT_EQ(instance->Name(), "Goal (Instance)");
  EXPECT_EQ(first->GetMaterial(), instance) << "made once";
  EXPECT_EQ(first->SharedMaterial(), instance) << "the copy takes the slot";

  instance->SetMainColor(Color::red);
  EXPECT_EQ(shared->GetMainColor(), Color::white);
  EXPECT_EQ(second->SharedMaterial(), shared);

  // A handle can be asked about its object after that is gone, which the raw pointer cannot.
  const Handle<Material> handle(instance);
  Object::Destroy(&first->GetGameObject());
  Step(2);
  EXPECT_FALSE(handle.Exists()) << "the renderer frees the copy it made";
  EXPECT_TRUE(Object::Exists(shared));
  EXPECT_NE(second->GetMaterial(), shared);  // still alive when the context ends
}

}  // namespace
}  // namespace engine
