/*
 * Turns the scene into world-space vertex lists on the CPU and draws them camera by camera. Draw
 * sets the light once, then DrawCamera clears its viewport, empties the shared scratch lists,
 * fills them through AddMesh and AddParticles, and submits them in a fixed order with particles
 * last. AddMesh picks the list by topology, shading and texture, so geometry of the same kind
 * shares one draw call. The lists belong to the camera being drawn, so they have to be submitted
 * before the next camera starts.
 */
#include "engine/presenter/SceneDrawer.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Graphics.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/Texture.h"

namespace engine {
namespace {

GlVertex MakeVertex(const Vector3& p, const Vector3& n, const Color& c, const Vector2& uv = {}) {
  return {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y};
}

// A well-spread pseudo-random value in 0..1 for particle `index` and `salt`.
float Hash01(std::uint32_t index, std::uint32_t salt) {
  // Unsigned arithmetic wraps by definition, so the products may overflow. The shifts fold high
  // bits into low ones, and only 24 bits are kept because a float holds those exactly; the largest
  // value gives exactly 1.
  std::uint32_t h = index * 0x9E3779B1u ^ (salt + 0x7F4A7C15u);
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Normals and colours are optional, but when present they need one entry per vertex, because
// AddMesh reads them with the position's index.
bool Consistent(const Mesh& mesh) {
  const std::size_t n = mesh.Vertices().size();
  const auto fits = [n](std::size_t size) { return size == 0 || size == n; };
  return n > 0 && fits(mesh.Normals().size()) && fits(mesh.Colors().size());
}

// A material without a shader counts as lit; one with a shader is lit only under this exact name.
bool Unlit(const Material& material) {
  const Shader* shader = material.GetShader();
  return shader != nullptr && shader->Name() != "Engine/Standard";
}

FogUniforms SceneFog() {
  const RenderSettings& settings = RenderSettings::Current();
  FogUniforms fog;
  // With fog off, the uniforms keep their default values.
  if (!settings.fog) return fog;
  switch (settings.fogMode) {
    case FogMode::Linear: fog.mode = 1; break;
    case FogMode::Exponential: fog.mode = 2; break;
    case FogMode::ExponentialSquared: fog.mode = 3; break;
  }
  fog.color = settings.fogColor;
  fog.density = settings.fogDensity;
  fog.start = settings.fogStartDistance;
  fog.end = settings.fogEndDistance;
  return fog;
}

}  // namespace

void SceneDrawer::Draw(float scale) {
  // The first enabled directional light; without one a soft light from above
  // keeps shapes readable.
  Vector3 lightDirection = Vector3(0.3f, -1.0f, 0.5f).normalized();
  Color lightColor{0.8f, 0.8f, 0.8f, 1.0f};
  for (Light* light : Object::FindAllObjectsOfType<Light>()) {
    if (!light->IsActiveAndEnabled() || light->type != LightType::Directional) continue;
    lightDirection = light->GetTransform().Forward().normalized();
    // Intensity is folded into the colour here, so the batch receives a single light colour.
    const float k = light->Intensity();
    lightColor = {light->GetColor().r * k, light->GetColor().g * k, light->GetColor().b * k, 1.0f};
    break;
  }
  _batch.SetLight(lightDirection, lightColor, RenderSettings::Current().ambientLight);
  for (Camera* camera : Camera::AllCameras()) {
    if (camera->TargetTexture() == nullptr) DrawCamera(*camera, scale);
  }
}

void SceneDrawer::DrawCamera(Camera& camera, float scale) {
  const Rect pixels = camera.PixelRect();
  // The camera's rectangle is in screen pixels, while the bound target is the screen's size times
  // the scale.
  const GLint x = static_cast<GLint>(std::lround(pixels.x * scale));
  const GLint y = static_cast<GLint>(std::lround(pixels.y * scale));
  const GLsizei w = static_cast<GLsizei>(std::lround(pixels.width * scale));
  const GLsizei h = static_cast<GLsizei>(std::lround(pixels.height * scale));
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  // glClear ignores the viewport; without the scissor, one camera's clear would wipe what other
  // cameras drew elsewhere in the target.
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  const CameraClearFlags flags = camera.ClearFlags();
  GLbitfield clear = 0;
  if (flags != CameraClearFlags::Nothing) clear |= GL_DEPTH_BUFFER_BIT;
  // A skybox camera is cleared to its background colour just like a solid-colour one. Any other
  // flag leaves the colours already in the target.
  if (flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor) {
    const Color& c = camera.BackgroundColor();
    glClearColor(c.r, c.g, c.b, 1.0f);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  // The depth mask also governs glClear, so depth writes have to be on for the depth clear to take
  // effect.
  glDepthMask(GL_TRUE);
  if (clear != 0) glClear(clear);
  glDisable(GL_SCISSOR_TEST);

  _lit.clear();
  _unlit.clear();
  _lines.clear();
  _particles.clear();
  // Lists the last camera left empty go, so textures no longer drawn (or
  // freed) do not keep lists; the others keep their capacity.
  std::erase_if(_textured, [](const Textured& list) { return list.vertices.empty(); });
  for (Textured& list : _textured) list.vertices.clear();
  const int mask = camera.CullingMask();
  // The range check comes first because shifting an int by a negative amount or by 32 or more is
  // undefined.
  const auto inMask = [mask](int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1) != 0; };
  for (Renderer* renderer : Object::FindAllObjectsOfType<Renderer>()) {
    if (!renderer->IsActiveAndEnabled() || !inMask(renderer->GetGameObject().Layer())) continue;
    const Mesh* mesh = renderer->RenderMesh();
    if (mesh == nullptr || !camera.IsVisible(renderer->GetBounds())) continue;
    const Matrix4x4 matrix = renderer->GetTransform().LocalToWorldMatrix();
    const std::vector<Material*> materials = renderer->SharedMaterials();
    for (std::size_t i = 0; i < materials.size(); ++i) {
      if (materials[i] == nullptr) continue;
      // Surplus materials go to the last sub-mesh: with 3 materials and 2 sub-meshes, the second
      // sub-mesh is drawn with materials 1 and 2. For a mesh with no sub-meshes the index stays i,
      // and AddMesh rejects it.
      const int subMesh = static_cast<int>(std::min<std::size_t>(i, static_cast<std::size_t>(mesh->SubMeshCount() - 1)));
      AddMesh(*mesh, subMesh, matrix, *materials[i]);
    }
  }
  for (const DrawSubmission& draw : Graphics::Current().LastFrameDraws()) {
    const Mesh* mesh = draw.mesh.Get();
    const Material* material = draw.material.Get();
    if (mesh == nullptr || material == nullptr || !inMask(draw.layer)) continue;
    // A draw without a camera is shown by every camera whose mask includes its layer.
    if (draw.camera.Get() != nullptr && draw.camera.Get() != &camera) continue;
    AddMesh(*mesh, draw.subMesh, draw.matrix, *material);
  }
  // Debug lines carry no layer here, so the culling mask does not apply to them.
  for (const Graphics::DebugLine& line : Graphics::Current().LastFrameLines()) {
    _lines.push_back(MakeVertex(line.from, {}, line.color));
    _lines.push_back(MakeVertex(line.to, {}, line.color));
  }
  if (drawPhysicsDebug) {
    for (const DebugLine& line : Physics::DebugLines()) {
      _lines.push_back(MakeVertex(line.from, {}, line.color));
      _lines.push_back(MakeVertex(line.to, {}, line.color));
    }
  }
  AddParticles(camera);

  // The vertices are already in world space, so view and projection are the only transforms left
  // for the batch.
  _batch.SetViewProjection(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
  _batch.SetCamera(camera.GetTransform().Position(), SceneFog());
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal lets later geometry at the same depth cover earlier geometry, as when a sub-mesh
  // is drawn again with a second material.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  for (const Textured& list : _textured) {
    if (list.vertices.empty()) continue;
    glBindTexture(GL_TEXTURE_2D, list.texture);
    _batch.Draw(GL_TRIANGLES, list.lit ? ShadeMode::Lit : ShadeMode::Unlit, list.vertices);
  }
  // The remaining lists carry zero uvs and share the white texture. It is bound again because the
  // loop above leaves the last textured list's texture bound.
  glBindTexture(GL_TEXTURE_2D, _textures.White());
  _batch.Draw(GL_TRIANGLES, ShadeMode::Lit, _lit);
  _batch.Draw(GL_TRIANGLES, ShadeMode::Unlit, _unlit);
  _batch.Draw(GL_LINES, ShadeMode::Unlit, _lines);
  // Particles blend over everything and hide nothing behind them.
  glDepthMask(GL_FALSE);
  _batch.Draw(GL_TRIANGLES, ShadeMode::Unlit, _particles);
  glDepthMask(GL_TRUE);
}

// Appends one sub-mesh to the list matching its topology and material, transformed to world space.
// Everything is validated before the first vertex is added, so a rejected sub-mesh leaves no
// partial geometry behind.
void SceneDrawer::AddMesh(const Mesh& mesh, int subMesh, const Matrix4x4& matrix, const Material& material) {
  if (!Consistent(mesh) || subMesh < 0 || subMesh >= mesh.SubMeshCount()) return;
  const std::vector<Vector3>& positions = mesh.Vertices();
  const std::vector<Vector3>& normals = mesh.Normals();
  const std::vector<Color>& colors = mesh.Colors();
  const std::vector<int>& indices = mesh.GetIndices(subMesh);
  const int count = static_cast<int>(positions.size());
  for (int index : indices) {
    if (index < 0 || index >= count) return;  // stale indices after new vertices: not drawable
  }
  const Color base = material.GetMainColor();
  // The inverse transpose keeps normals perpendicular under uneven scaling. With x scaled by 2,
  // the edge (1,-1,0) becomes (2,-1,0) and its normal (1,1,0) becomes (0.5,1,0), whose dot product
  // is still 0.
  const Matrix4x4 normalMatrix = matrix.inverse().transpose();
  const auto colorOf = [&](int i) {
    if (colors.empty()) return base;
    const Color& c = colors[static_cast<std::size_t>(i)];
    return Color{base.r * c.r, base.g * c.g, base.b * c.b, base.a * c.a};
  };
  if (mesh.GetTopology(subMesh) == MeshTopology::Lines) {
    for (int i : indices) _lines.push_back(MakeVertex(matrix.MultiplyPoint3x4(positions[i]), {}, colorOf(i)));
    return;
  }
  // Topologies other than lines and triangles are not drawn.
  if (mesh.GetTopology(subMesh) != MeshTopology::Triangles) return;
  const bool lit = !Unlit(material);
  std::vector<GlVertex>* out = lit ? &_lit : &_unlit;
  const std::vector<Vector2>& uvs = mesh.Uv();
  const Vector2 tiling = material.GetMainTextureScale();
  const Vector2 offset = material.GetMainTextureOffset();
  bool textured = false;
  if (const Texture* texture = material.GetMainTexture(); texture != nullptr && uvs.size() == positions.size()) {
    // When the cache returns 0, the mesh stays in the untextured list and appears in its plain
    // colours.
    if (const GLuint name = _textures.Get(*texture, texture->wrapMode); name != 0) {
      out = &TexturedList(name, lit);
      textured = true;
    }
  }
  const auto uvOf = [&](int i) {
    if (!textured) return Vector2();
    const Vector2& uv = uvs[static_cast<std::size_t>(i)];
    // Tiling applies before the offset: a u of 0.5 with tiling 2 and offset 0.25 becomes 1.25.
    return Vector2(uv.x * tiling.x + offset.x, uv.y * tiling.y + offset.y);
  };
  // Indices left over after the last full triple are ignored: 7 indices give triangles starting at
  // 0 and 3.
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const int tri[3] = {indices[t], indices[t + 1], indices[t + 2]};
    Vector3 world[3];
    for (int k = 0; k < 3; ++k) world[k] = matrix.MultiplyPoint3x4(positions[static_cast<std::size_t>(tri[k])]);
    // Without normals the face normal gives flat shading.
    const Vector3 face = Vector3::Cross(world[1] - world[0], world[2] - world[0]).normalized();
    for (int k = 0; k < 3; ++k) {
      const Vector3 n =
          normals.empty() ? face : normalMatrix.MultiplyVector(normals[static_cast<std::size_t>(tri[k])]).normalized();
      out->push_back(MakeVertex(world[k], n, colorOf(tri[k]), uvOf(tri[k])));
    }
  }
}

// A linear search finds the list for this texture and shading pair, or appends one. Appending can
// move the stored lists, so the returned reference holds only until the next call.
std::vector<GlVertex>& SceneDrawer::TexturedList(GLuint texture, bool lit) {
  for (Textured& list : _textured) {
    if (list.texture == texture && list.lit == lit) return list.vertices;
  }
  _textured.push_back({texture, lit, {}});
  return _textured.back().vertices;
}

// The squares are spanned by the camera's right and up axes, so they are rebuilt for each camera.
void SceneDrawer::AddParticles(const Camera& camera) {
  const Vector3 right = camera.GetTransform().Right();
  const Vector3 up = camera.GetTransform().Up();
  const int mask = camera.CullingMask();
  for (ParticleSystem* system : Object::FindAllObjectsOfType<ParticleSystem>()) {
    if (!system->GetGameObject().ActiveInHierarchy() || system->ParticleCount() == 0) continue;
    const int layer = system->GetGameObject().Layer();
    if (layer < 0 || layer >= 32 || ((mask >> layer) & 1) == 0) continue;
    const ParticleSystemMainModule& main = system->Main();
    const Vector3 origin = system->GetTransform().Position();
    const float reach = main.startSpeed * main.startLifetime;
    const float half = main.startSize * 0.5f;
    const Color color = main.startColor;
    for (int i = 0; i < system->ParticleCount(); ++i) {
      const auto index = static_cast<std::uint32_t>(i);
      // A uniform z with a uniform angle spreads directions evenly over the sphere. A hash of 0.75
      // gives z 0.5 and a ring radius of about 0.866; the max guards the root against a slightly
      // negative rounding result.
      const float z = Hash01(index, 1) * 2.0f - 1.0f;
      const float angle = Hash01(index, 2) * 6.2831853f;
      const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
      const Vector3 direction{ring * std::cos(angle), ring * std::sin(angle), z};
      // The hash depends only on the index and salt, so a particle keeps its place from frame to
      // frame while the system's position and settings stay the same. A separate salt gives the
      // distance its own value.
      const Vector3 centre = origin + direction * (reach * Hash01(index, 3));
      const Vector3 r = right * half;
      const Vector3 u = up * half;
      const GlVertex a = MakeVertex(centre - r - u, {}, color);
      const GlVertex b = MakeVertex(centre + r - u, {}, color);
      const GlVertex c = MakeVertex(centre + r + u, {}, color);
      const GlVertex d = MakeVertex(centre - r + u, {}, color);
      // Corners run around the square from its lower left, and the two triangles share the
      // diagonal from a to c.
      _particles.insert(_particles.end(), {a, b, c, a, c, d});
    }
  }
}

}  // namespace engine
