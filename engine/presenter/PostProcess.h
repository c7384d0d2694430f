#pragma once
// The scene's off-screen image and the cheap post passes. The scene is drawn
// into a colour-and-depth target of the screen's size times the render
// scale; Finish stretches it over the screen through one pass that applies
// the colour adjustments (post exposure, contrast, colour filter, hue shift,
// saturation) and the vignette. The other effects of the volumes stay data.
//
// Needs a current GL context for its whole life. Main thread only.

#include "engine/presenter/Gl.h"
#include "engine/presenter/PostSettings.h"

namespace engine {

class PostProcess {
 public:
  PostProcess();
  ~PostProcess();
  PostProcess(const PostProcess&) = delete;
  PostProcess& operator=(const PostProcess&) = delete;

  bool Valid() const { return _program != 0; }

  // Binds the scene target, resized to `width` x `height` pixels (each at least 1).
  void Begin(int width, int height);
  // Draws the scene target over the whole default framebuffer of
  // `screenWidth` x `screenHeight` with `settings`.
  void Finish(int screenWidth, int screenHeight, const PostSettings& settings);

 private:
  void Release();

  GLuint _program = 0;
  GLuint _vao = 0;
  GLuint _framebuffer = 0;
  GLuint _color = 0;
  GLuint _depth = 0;
  int _width = 0;
  int _height = 0;
};

}  // namespace engine
