/*
 * Streams vertices through one shader program. The constructor builds the program, looks up its
 * uniforms and records the vertex layout in a vertex array. The setters then write camera, fog and
 * light values, which stay in the program until they are set again, and Draw uploads a vertex list
 * and draws it with whatever was set last. When the build fails the handles stay 0, so Draw does
 * nothing and the destructor has nothing to delete.
 */
#include "engine/presenter/DrawBatch.h"

#include <cstddef>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The attribute locations 0 to 3 must match the indices the constructor passes to its attribute
// lambda. Positions are already in world space, so one matrix takes them to clip space.
const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
  vWorld = aPosition;
  vNormal = aNormal;
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// uMode is the number behind the ShadeMode value, so that enum and these tests must change
// together. Mode 0 is lit and fogged, 2 takes the texture's red channel as coverage for alpha, 3
// is texture times colour without fog, and any other value is fogged but unlit. Each path samples
// uTexture, so plain coloured geometry needs a white texture bound. Lit vertices need a non-zero
// normal, since normalize has no defined result for zero.
const char* kFragmentSource = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform int uMode;
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec4 uFogColor;
uniform vec3 uFogParams;  // density, start, end
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 color = vColor;
  if (uMode == 2) {
    color.a *= texture(uTexture, vUv).r;
    fragColor = color;
    return;
  }
  if (uMode == 3) {
    fragColor = color * texture(uTexture, vUv);
    return;
  }
  color *= texture(uTexture, vUv);
  if (uMode == 0) {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    color.rgb *= uAmbient + uLightColor * diffuse;
  }
  if (uFogMode != 0) {
    float d = distance(vWorld, uCameraPosition);
    float f = 1.0;
    if (uFogMode == 1) f = (uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-5);
    else if (uFogMode == 2) f = exp(-uFogParams.x * d);
    else f = exp(-(uFogParams.x * d) * (uFogParams.x * d));
    color.rgb = mix(uFogColor.rgb, color.rgb, clamp(f, 0.0, 1.0));
  }
  fragColor = color;
}
)";

GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char text[1024] = {};
    // One byte less than the buffer is offered, so the text stays terminated; a longer log is cut.
    glGetShaderInfoLog(shader, sizeof(text) - 1, nullptr, text);
    Log::Error(std::string("Presenter: shader does not compile: ") + text);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint BuildGlProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this test, so errors in both reach the log in one run.
  if (vertex == 0 || fragment == 0) {
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // An attached shader is merely marked here; GL frees it when the program is deleted, so the
  // caller has one handle to look after.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char text[1024] = {};
    glGetProgramInfoLog(program, sizeof(text) - 1, nullptr, text);
    Log::Error(std::string("Presenter: shader does not link: ") + text);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

DrawBatch::DrawBatch() {
  _program = BuildGlProgram(kVertexSource, kFragmentSource);
  if (_program == 0) return;
  _viewProjection = glGetUniformLocation(_program, "uViewProjection");
  _mode = glGetUniformLocation(_program, "uMode");
  _cameraPosition = glGetUniformLocation(_program, "uCameraPosition");
  _fogMode = glGetUniformLocation(_program, "uFogMode");
  _fogColor = glGetUniformLocation(_program, "uFogColor");
  _fogParams = glGetUniformLocation(_program, "uFogParams");
  _lightDirection = glGetUniformLocation(_program, "uLightDirection");
  _lightColor = glGetUniformLocation(_program, "uLightColor");
  _ambient = glGetUniformLocation(_program, "uAmbient");
  _texture = glGetUniformLocation(_program, "uTexture");
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  // The pointer call stores the currently bound GL_ARRAY_BUFFER in the vertex array, so _vbo must
  // be bound first. With GlVertex's twelve floats the stride is 48 bytes and the offsets are 0,
  // 12, 24 and 40.
  const auto attribute = [](GLuint index, GLint count, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, offsetof(GlVertex, x));
  attribute(1, 3, offsetof(GlVertex, nx));
  attribute(2, 4, offsetof(GlVertex, r));
  attribute(3, 2, offsetof(GlVertex, u));
  glBindVertexArray(0);
  glUseProgram(_program);
  // The sampler reads texture unit 0, so callers must bind their texture there.
  glUniform1i(_texture, 0);
  glUniform1i(_fogMode, 0);
}

DrawBatch::~DrawBatch() {
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_program) glDeleteProgram(_program);
}

void DrawBatch::SetViewProjection(const Matrix4x4& matrix) {
  glUseProgram(_program);
  // No transpose is asked for, so GL reads sixteen floats from m00 on as columns; the matrix must
  // be stored in that order.
  glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, &matrix.m00);
}

void DrawBatch::SetCamera(const Vector3& position, const FogUniforms& fog) {
  glUseProgram(_program);
  glUniform3f(_cameraPosition, position.x, position.y, position.z);
  glUniform1i(_fogMode, fog.mode);
  glUniform4f(_fogColor, fog.color.r, fog.color.g, fog.color.b, fog.color.a);
  // Packed in the order the shader unpacks: x density, y start, z end. With linear fog from 10 to
  // 30, a point at distance 20 gets (30 - 20) / 20 = 0.5, half fog colour.
  glUniform3f(_fogParams, fog.density, fog.start, fog.end);
}

// The direction is not normalised here or in the shader, so its length scales the diffuse term.
// Alpha of both colours is ignored.
void DrawBatch::SetLight(const Vector3& direction, const Color& color, const Color& ambient) {
  glUseProgram(_program);
  glUniform3f(_lightDirection, direction.x, direction.y, direction.z);
  glUniform3f(_lightColor, color.r, color.g, color.b);
  glUniform3f(_ambient, ambient.r, ambient.g, ambient.b);
}

// Leaves texture, blending and depth state to the caller, who must set them before this call.
void DrawBatch::Draw(GLenum primitive, ShadeMode mode, const std::vector<GlVertex>& vertices) {
  if (_program == 0 || vertices.empty()) return;
  glUseProgram(_program);
  glUniform1i(_mode, static_cast<int>(mode));
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  // Orphaning the old storage lets the driver keep drawing from it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(primitive, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
}

}  // namespace engine
