#pragma once
// One batch of coloured debug lines: a dynamic mesh drawn as a line list
// with a material on the engine's vertex-colour shader, whose "_ZTest" is 4
// (less or equal) for a depth-tested batch and 0 (no depth test) for one
// drawn over everything. Lines are collected with AddLine and reach the mesh
// at BuildBatch; two vertices, two colours and two indices per line.
//
// Owns its mesh and material (engine objects) until Dispose destroys them
// at once; a disposed batch draws nothing. Thread: main thread only.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"

namespace vesk {

class BatchedLineDraw {
 public:
  static constexpr const char* kShaderName = "Engine/VertexColor";
  static constexpr int kZTestLessEqual = 4;
  static constexpr int kZTestDisabled = 0;

  explicit BatchedLineDraw(bool depthTest);
  BatchedLineDraw(const BatchedLineDraw&) = delete;
  BatchedLineDraw& operator=(const BatchedLineDraw&) = delete;

  void AddLine(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color);
  // Empties the mesh and the collected lines.
  void Clear();
  // Hands the collected lines to the mesh as sub-mesh 0.
  void BuildBatch();
  void Dispose();

  engine::Mesh* mesh() const { return _mesh.Get(); }
  engine::Material* mat() const { return _mat.Get(); }
  int LineCount() const { return static_cast<int>(_vertices.size() / 2); }

 private:
  engine::Handle<engine::Mesh> _mesh;
  engine::Handle<engine::Material> _mat;
  std::vector<engine::Vector3> _vertices;
  std::vector<engine::Color> _colors;
  std::vector<int> _indices;
};

}  // namespace vesk
