#pragma once
// Draws the rendering model's 3D part for one frame: every enabled camera
// that renders to the screen, by depth — its clear, the mesh renderers it
// sees and last frame's per-frame draws (DrawMesh) meant for it, lit by the
// first enabled directional light with the scene's ambient colour and fog,
// then lines (line sub-meshes and, when asked, the physics debug view), then
// particles as camera-facing squares.
//
// A material's main texture (Texture2D) is drawn on meshes with one uv per
// vertex, through the texture cache, scaled and offset as the material says;
// other meshes and lines and particles sample white.
//
// Particle positions are the presenter's: the model keeps counts and
// lifetimes only, so particle i sits on a fixed direction from the system's
// position at a fixed fraction of the distance startSpeed * startLifetime.
//
// Scratch vertex lists keep their capacity across frames. Needs a current GL
// context. Main thread only.

#include <vector>

#include "engine/presenter/DrawBatch.h"
#include "engine/presenter/GlVertex.h"
#include "engine/presenter/TextureCache.h"

namespace engine {

class Camera;
class Material;
class Mesh;

class SceneDrawer {
 public:
  SceneDrawer(DrawBatch& batch, TextureCache& textures) : _batch(batch), _textures(textures) {}

  // Also draw the physics world's collider outlines as lines.
  bool drawPhysicsDebug = false;

  // Draws into the bound framebuffer, whose size is the screen's times `scale`.
  void Draw(float scale);

 private:
  void DrawCamera(Camera& camera, float scale);
  void AddMesh(const Mesh& mesh, int subMesh, const Matrix4x4& matrix, const Material& material);
  void AddParticles(const Camera& camera);
  // The list of textured triangles for `texture`, lit or not.
  std::vector<GlVertex>& TexturedList(GLuint texture, bool lit);

  // Triangles sampling one texture; the lists are kept, emptied, across frames.
  struct Textured {
    GLuint texture = 0;
    bool lit = false;
    std::vector<GlVertex> vertices;
  };

  DrawBatch& _batch;
  TextureCache& _textures;
  std::vector<Textured> _textured;
  std::vector<GlVertex> _lit;
  std::vector<GlVertex> _unlit;
  std::vector<GlVertex> _lines;
  std::vector<GlVertex> _particles;
};

}  // namespace engine
