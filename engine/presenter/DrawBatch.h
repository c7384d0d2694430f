#pragma once
// The presenter's one shader program and streamed vertex buffer. Callers set
// the uniforms for a pass, then hand whole vertex lists to Draw, which
// uploads them (re-using the buffer's storage) and draws them at once.
//
// Needs a current GL 3.3 context for its whole life. Main thread only.

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/presenter/FogUniforms.h"
#include "engine/presenter/Gl.h"
#include "engine/presenter/GlVertex.h"
#include "engine/presenter/ShadeMode.h"

namespace engine {

class DrawBatch {
 public:
  DrawBatch();
  ~DrawBatch();
  DrawBatch(const DrawBatch&) = delete;
  DrawBatch& operator=(const DrawBatch&) = delete;

  // False when the program failed to build (the log says why).
  bool Valid() const { return _program != 0; }

  void SetViewProjection(const Matrix4x4& matrix);
  void SetCamera(const Vector3& position, const FogUniforms& fog);
  // `direction`: where the light travels, world space.
  void SetLight(const Vector3& direction, const Color& color, const Color& ambient);
  void Draw(GLenum primitive, ShadeMode mode, const std::vector<GlVertex>& vertices);

 private:
  GLuint _program = 0;
  GLuint _vao = 0;
  GLuint _vbo = 0;
  GLint _viewProjection = -1, _mode = -1, _cameraPosition = -1, _fogMode = -1, _fogColor = -1, _fogParams = -1,
        _lightDirection = -1, _lightColor = -1, _ambient = -1, _texture = -1;
};

// Compiles and links a program; 0 (with the error logged) on failure.
GLuint BuildGlProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace engine
