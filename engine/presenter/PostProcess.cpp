/*
 * Catches the scene in an offscreen colour and depth target, then copies it to the window through
 * a colour grading and vignette shader. Begin must come before the scene is drawn and Finish after
 * it, because Begin binds and clears the target and Finish samples it. The target is kept between
 * frames and rebuilt when the requested size changes.
 */
#include "engine/presenter/PostProcess.h"

#include <algorithm>

#include "engine/presenter/DrawBatch.h"

namespace engine {
namespace {

// A triangle covering the screen, made from the vertex id alone.
const char* kVertexSource = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The order of the steps matters: exposure, contrast around 0.5, filter, hue, saturation, then
// vignette. Exposure 1 doubles the colour, contrast 100 moves 0.75 to 1.0, and saturation -100
// leaves grey. Hue turns the colour around the grey axis, whose unit vector has 0.57735 in each
// component. Zero vignette intensity makes edge 1 and keeps the colour; the added 0.01 keeps the
// exponent above zero when smoothness is 0.
const char* kFragmentSource = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform float uExposure;
uniform float uContrast;
uniform vec3 uFilter;
uniform float uHue;
uniform float uSaturation;
uniform vec3 uVignetteColor;
uniform vec2 uVignetteCenter;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;
uniform vec2 uAspect;
out vec4 fragColor;
vec3 hueRotate(vec3 c, float radians) {
  const vec3 k = vec3(0.57735);
  float cosA = cos(radians);
  return c * cosA + cross(k, c) * sin(radians) + k * dot(k, c) * (1.0 - cosA);
}
void main() {
  vec3 c = texture(uScene, vUv).rgb;
  c *= exp2(uExposure);
  c = (c - 0.5) * (1.0 + uContrast / 100.0) + 0.5;
  c *= uFilter;
  c = hueRotate(c, radians(uHue));
  float grey = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = mix(vec3(grey), c, 1.0 + uSaturation / 100.0);
  vec2 d = (vUv - uVignetteCenter) * uAspect * uVignetteIntensity * 2.0;
  float edge = pow(clamp(1.0 - dot(d, d), 0.0, 1.0), uVignetteSmoothness * 5.0 + 0.01);
  c = mix(uVignetteColor, c, edge);
  fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace

PostProcess::PostProcess() {
  _program = BuildGlProgram(kVertexSource, kFragmentSource);
  // The triangle has no attributes, but a core profile still refuses to draw without a vertex
  // array bound.
  glGenVertexArrays(1, &_vao);
}

PostProcess::~PostProcess() {
  Release();
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_program) glDeleteProgram(_program);
}

// Clearing the handles makes a second call harmless. The zero size never equals one Begin asks
// for, as Begin clamps to at least 1, so the next Begin rebuilds the target.
void PostProcess::Release() {
  if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
  if (_color) glDeleteTextures(1, &_color);
  if (_depth) glDeleteRenderbuffers(1, &_depth);
  _framebuffer = _color = _depth = 0;
  _width = _height = 0;
}

void PostProcess::Begin(int width, int height) {
  // A window can report a zero size, for which no usable framebuffer could be made.
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width != _width || height != _height) {
    Release();
    _width = width;
    _height = height;
    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glViewport(0, 0, width, height);
  // Areas no camera covers stay black, as on the screen.
  glClearColor(0, 0, 0, 1);
  // glClear obeys the depth mask, so a pass that left depth writes off would otherwise keep last
  // frame's depth.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void PostProcess::Finish(int screenWidth, int screenHeight, const PostSettings& s) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenWidth, screenHeight);
  // The window's framebuffer is already bound here, so later drawing still reaches the screen
  // without the program, though the scene is not copied.
  if (_program == 0) return;
  // The triangle must replace each pixel outright. Neither state is restored, so drawing that
  // follows has to set its own.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(_program);
  const auto at = [this](const char* name) { return glGetUniformLocation(_program, name); };
  glUniform1i(at("uScene"), 0);
  glUniform1f(at("uExposure"), s.postExposure);
  glUniform1f(at("uContrast"), s.contrast);
  glUniform3f(at("uFilter"), s.colorFilter.r, s.colorFilter.g, s.colorFilter.b);
  glUniform1f(at("uHue"), s.hueShift);
  glUniform1f(at("uSaturation"), s.saturation);
  glUniform3f(at("uVignetteColor"), s.vignetteColor.r, s.vignetteColor.g, s.vignetteColor.b);
  glUniform2f(at("uVignetteCenter"), s.vignetteCenter.x, s.vignetteCenter.y);
  glUniform1f(at("uVignetteIntensity"), s.vignetteIntensity);
  glUniform1f(at("uVignetteSmoothness"), s.vignetteSmoothness);
  const float aspect = static_cast<float>(screenWidth) / static_cast<float>(std::max(screenHeight, 1));
  // Stretches the longer side so the vignette is round in pixels: 1920 x 1080 gives about (1.78,
  // 1), and 1080 x 1920 gives (1, 1.78).
  glUniform2f(at("uAspect"), std::max(aspect, 1.0f), std::max(1.0f / aspect, 1.0f));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _color);
  glBindVertexArray(_vao);
  // Vertex ids 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3) in clip space, so the visible part
  // has texture coordinates from 0 to 1.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace engine
