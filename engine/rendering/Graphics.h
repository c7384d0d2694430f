#pragma once
// The rendering model's per-context state and its drawing calls. Draws are
// recorded as DrawSubmissions, so tests read what a presenter draws from the
// same model; only immediate draws into a render texture through a shader
// with a CPU program also change pixels (see ShaderCpuProgram).
//
// - Per-frame draws (DrawMesh) are collected during the frame; the Draw
//   phase moves them to LastFrameDraws() and starts a new list.
// - Immediate draws (DrawMeshNow, after Material::SetPass) and camera
//   renders go to their target at once: a render texture's Draws(), or
//   ScreenDraws() for the screen. The screen is drawn anew every frame: the
//   Draw phase moves its draws to LastFrameScreenDraws().
//
// - Debug lines (DrawLine) live for their duration in game time; the Draw
//   phase copies the living ones to LastFrameLines() and drops the rest.
//
// Also here: the registered shaders, the active render target, the render
// pipeline settings in use and the simulation of particle systems (in the
// Draw phase, before the draws move). The screen's pixel size (what cameras without a
// target texture divide) is the input module's Screen; the accessors here
// read and write it.
//
// Made on first use with the context (Engine::State) and destroyed with it.
// Thread: main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/math/Matrix4x4.h"
#include "engine/rendering/DrawSubmission.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class ParticleSystem;
class RenderPipelineSettings;
class RenderTexture;
class Shader;

class Graphics {
 public:
  explicit Graphics(Engine& engine);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // The state of the current context; asserts that a context exists.
  static Graphics& Current();

  // --- drawing ---
  // Draws `mesh` in this frame with `material` (every pass), for `camera`
  // only or for every camera when null. Null mesh or material: the error
  // "DrawMesh: mesh and material are required" and nothing is recorded.
  static void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int layer, Camera* camera = nullptr,
                       int subMesh = 0, bool castShadows = true, bool receiveShadows = true);
  // Draws `mesh` now into the active target with the material pass last
  // selected by Material::SetPass; `subMesh` -1 draws every sub-mesh. With no
  // selected pass: the error "DrawMeshNow: no material pass selected". Into
  // a render texture whose material's shader has a CPU program, the covered
  // pixels change at once (see RenderTexture::Rasterize).
  static void DrawMeshNow(Mesh* mesh, const Matrix4x4& matrix, int subMesh = -1);

  const std::vector<DrawSubmission>& FrameDraws() const { return _frameDraws; }
  const std::vector<DrawSubmission>& LastFrameDraws() const { return _lastFrameDraws; }
  const std::vector<DrawSubmission>& ScreenDraws() const { return _screenDraws; }
  const std::vector<DrawSubmission>& LastFrameScreenDraws() const { return _lastFrameScreenDraws; }
  // --- debug lines ---
  // A world-space segment a presenter draws unlit over the scene.
  struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
    // Game time (Time::TimeSinceStart) after which the line is dropped;
    // negative: shown in the frame it was drawn in only.
    double until = -1.0;
  };
  // At most this many lines live at once; beyond it the oldest are dropped,
  // so a line drawn every step without a reader cannot grow without end.
  static constexpr std::size_t kMaxDebugLines = 16384;
  // Shows the segment for `seconds` of game time; 0 or less shows it in this
  // frame's drawing only.
  static void DrawLine(const Vector3& from, const Vector3& to, const Color& color, float seconds = 0.0f);
  // The lines drawn by the last Draw phase.
  const std::vector<DebugLine>& LastFrameLines() const { return _lastFrameLines; }

  // Where a camera or an immediate draw sends `submission` (its target).
  void Submit(DrawSubmission submission, RenderTexture* target);

  // --- state ---
  RenderTexture* ActiveTarget() const;
  void SetActiveTarget(RenderTexture* texture);
  void SelectPass(Material& material, int pass);
  Material* SelectedMaterial() const;
  int SelectedPass() const { return _selectedPass; }

  int ScreenWidth() const;
  int ScreenHeight() const;
  // Sizes below 1 are raised to 1.
  void SetScreenSize(int width, int height);

  // The render pipeline settings in use, or null when none is set.
  RenderPipelineSettings* CurrentPipeline() const;
  void SetCurrentPipeline(RenderPipelineSettings* settings);

  // --- shaders (see Shader) ---
  Shader* FindShader(std::string_view name) const;
  void RegisterShader(Shader& shader);

  // --- cameras (Camera keeps this up to date) ---
  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);
  std::vector<Camera*> EnabledCameras() const;
  std::uint64_t NextCameraOrder() { return ++_cameraOrder; }

  // --- particle systems (ParticleSystem keeps this up to date) ---
  // Simulated in the Draw phase, in the order they woke, while their
  // object is active, each on its own time base.
  void AddParticleSystem(ParticleSystem& system);
  void RemoveParticleSystem(ParticleSystem& system);

 private:
  void EndFrame();
  void SimulateParticles();

  Engine& _engine;
  Engine::PhaseHandlerId _drawHandler = 0;
  std::vector<DrawSubmission> _frameDraws;
  std::vector<DrawSubmission> _lastFrameDraws;
  std::vector<DrawSubmission> _screenDraws;
  std::vector<DrawSubmission> _lastFrameScreenDraws;
  std::vector<DebugLine> _lines;
  std::vector<DebugLine> _lastFrameLines;
  Handle<RenderTexture> _activeTarget;
  Handle<Material> _selectedMaterial;
  int _selectedPass = -1;
  Handle<RenderPipelineSettings> _pipeline;
  std::map<std::string, Handle<Shader>, std::less<>> _shaders;
  std::vector<Handle<Camera>> _cameras;
  std::vector<Handle<ParticleSystem>> _particleSystems;
  // The copy SimulateParticles walks, kept to reuse its storage.
  std::vector<Handle<ParticleSystem>> _simulatedSystems;
  std::uint64_t _cameraOrder = 0;
};

}  // namespace engine
