/*
 * Collects line segments in parallel arrays and passes them to one mesh in a single step. Added
 * lines stay out of the mesh until BuildBatch runs, and Clear empties both sides before a new
 * batch. Dispose resets the handles, after which building does nothing.
 */
#include "framework/debug/BatchedLineDraw.h"

#include "engine/core/Object.h"
#include "engine/rendering/MeshTopology.h"
#include "engine/rendering/Shader.h"

namespace vesk {

BatchedLineDraw::BatchedLineDraw(bool depthTest) {
  engine::Mesh* mesh = engine::Object::Create<engine::Mesh>("Runtime Debug Lines");
  mesh->MarkDynamic();
  _mesh = mesh;
  engine::Material* material = engine::Object::Create<engine::Material>(engine::Shader::Find(kShaderName));
  material->SetInt("_ZTest", depthTest ? kZTestLessEqual : kZTestDisabled);
  _mat = material;
}

void BatchedLineDraw::AddLine(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color) {
  _vertices.push_back(from);
  _vertices.push_back(to);
  _colors.push_back(color);
  _colors.push_back(color);
  const int count = static_cast<int>(_vertices.size());
  // Indices refer to the two vertices just added, so this must follow the pushes: for the third
  // line count is 6 and the indices are 4 and 5.
  _indices.push_back(count - 2);
  _indices.push_back(count - 1);
}

void BatchedLineDraw::Clear() {
  if (engine::Mesh* mesh = _mesh.Get()) mesh->Clear();
  _vertices.clear();
  _colors.clear();
  _indices.clear();
}

void BatchedLineDraw::BuildBatch() {
  engine::Mesh* mesh = _mesh.Get();
  if (mesh == nullptr) return;
  mesh->SetVertices(_vertices);
  mesh->SetColors(_colors);
  mesh->SetIndices(_indices, engine::MeshTopology::Lines, 0);
}

void BatchedLineDraw::Dispose() {
  engine::Object::DestroyImmediate(_mesh.Get());
  engine::Object::DestroyImmediate(_mat.Get());
  _mesh = {};
  _mat = {};
}

}  // namespace vesk
