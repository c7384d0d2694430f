/*
 * Collects draws, debug lines and particle updates during a frame and turns them over in the Draw
 * phase. DrawMesh only records into the frame list, while DrawMeshNow combines the pass left by
 * Material::SetPass with the active target and goes through Submit to that texture or to the
 * screen list. The constructor hooks EndFrame to the Draw phase; it steps the particles first and
 * then makes the current lists the last-frame ones. Scene objects are held as Handles, so a lookup
 * can yield null and is tested before the object is used.
 */
#include "engine/rendering/Graphics.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/RenderPipelineSettings.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Shader.h"

namespace engine {
namespace {

ShaderProperty ColorProperty(std::string name, const Color& value) {
  return {std::move(name), ShaderPropertyType::Color, static_cast<Vector4>(value), 0.0f};
}
ShaderProperty NumberProperty(std::string name, ShaderPropertyType type, float value) {
  return {std::move(name), type, Vector4(), value};
}
ShaderProperty TextureProperty(std::string name) { return {std::move(name), ShaderPropertyType::Texture, {}, 0.0f}; }

}  // namespace

Graphics::Graphics(Engine& engine) : _engine(engine) {
  _drawHandler = _engine.AddPhaseHandler(FramePhase::Draw, [this] { EndFrame(); });
  const auto add = [this](std::string name, std::vector<ShaderProperty> properties, int passes) {
    Shader* shader = Object::Create<Shader>(std::move(name), std::move(properties), passes);
    RegisterShader(*shader);
  };
  // The declared names steer Material: with _BaseColor declared, that is the main colour;
  // Engine/VertexColor below declares none, so its materials fall back to _Color.
  add("Engine/Standard",
      {ColorProperty("_BaseColor", Color::white), ColorProperty("_Color", Color::white), TextureProperty("_BaseMap"),
       ColorProperty("_EmissionColor", Color::black),
       NumberProperty("_Smoothness", ShaderPropertyType::Float, 0.5f)},
      2);
  add("Engine/Unlit",
      {ColorProperty("_BaseColor", Color::white), ColorProperty("_Color", Color::white), TextureProperty("_BaseMap")},
      1);
  add("Engine/VertexColor",
      {ColorProperty("_Color", Color::white), NumberProperty("_ZTest", ShaderPropertyType::Int, 4.0f),
       NumberProperty("_Cull", ShaderPropertyType::Int, 0.0f), NumberProperty("_ZWrite", ShaderPropertyType::Int, 1.0f)},
      1);
}

// The Draw handler captured `this`; left registered, it would run EndFrame on a destroyed object.
Graphics::~Graphics() { _engine.RemovePhaseHandler(_drawHandler); }

Graphics& Graphics::Current() {
  Engine* engine = Engine::Current();
  assert(engine != nullptr && "no engine context exists");
  return engine->State<Graphics>();
}

// Neither the active target nor the selected pass is read here, and the sub-mesh index is recorded
// unchecked.
void Graphics::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int layer, Camera* camera,
                        int subMesh, bool castShadows, bool receiveShadows) {
  if (mesh == nullptr || material == nullptr) {
    Log::Error("DrawMesh: mesh and material are required");
    return;
  }
  DrawSubmission submission;
  submission.mesh = Handle<Mesh>(mesh);
  submission.material = Handle<Material>(material);
  submission.matrix = matrix;
  submission.layer = layer;
  submission.camera = Handle<Camera>(camera);
  submission.subMesh = subMesh;
  submission.castShadows = castShadows;
  submission.receiveShadows = receiveShadows;
  Current()._frameDraws.push_back(std::move(submission));
}

void Graphics::DrawMeshNow(Mesh* mesh, const Matrix4x4& matrix, int subMesh) {
  Graphics& graphics = Current();
  Material* material = graphics.SelectedMaterial();
  if (material == nullptr) {
    Log::Error("DrawMeshNow: no material pass selected");
    return;
  }
  if (mesh == nullptr) {
    Log::Error("DrawMeshNow: mesh is required");
    return;
  }
  DrawSubmission submission;
  submission.mesh = Handle<Mesh>(mesh);
  submission.material = Handle<Material>(material);
  submission.pass = graphics._selectedPass;
  submission.matrix = matrix;
  submission.subMesh = subMesh;
  RenderTexture* target = graphics.ActiveTarget();
  // Only a render texture gets pixels; a screen draw is just recorded. Both calls receive the same
  // mesh, pass and sub-mesh, so pixels and record describe one draw.
  if (target != nullptr) target->Rasterize(*mesh, matrix, *material, graphics._selectedPass, subMesh);
  graphics.Submit(std::move(submission), target);
}

void Graphics::Submit(DrawSubmission submission, RenderTexture* target) {
  if (target != nullptr) {
    target->Record(std::move(submission));
  } else {
    // Cleared so that a submission arriving with a target set does not stand in the screen list as
    // a texture draw.
    submission.target = nullptr;
    _screenDraws.push_back(std::move(submission));
  }
}

void Graphics::DrawLine(const Vector3& from, const Vector3& to, const Color& color, float seconds) {
  Graphics& graphics = Current();
  std::vector<DebugLine>& lines = graphics._lines;
  // The oldest quarter goes at once, so a full list costs no more per call.
  if (lines.size() >= kMaxDebugLines) {
    // At the limit of 16384 this drops 4096 and keeps 12288, so the list is shifted at most once
    // per 4096 calls.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(kMaxDebugLines / 4));
  }
  // A line drawn at 2.0 s for 0.5 s gets 2.5; -1 marks a line for one frame.
  const double until = seconds > 0.0f ? graphics._engine.GetTime().TimeSinceStart() + seconds : -1.0;
  lines.push_back({from, to, color, until});
}

void Graphics::EndFrame() {
  // Comes before the lists move, so anything drawn while particles are stepped still belongs to
  // this frame.
  SimulateParticles();
  const double now = _engine.GetTime().TimeSinceStart();
  // Two sweeps surround the copy: the first drops lines that ran out before now, the second those
  // that must not show again. With `until` and now both 2.5, a line survives the first sweep, is
  // copied, and then goes; a one-frame line (-1) takes the same path.
  std::erase_if(_lines, [now](const DebugLine& line) { return line.until >= 0.0 && line.until < now; });
  _lastFrameLines = _lines;
  std::erase_if(_lines, [now](const DebugLine& line) { return line.until < 0.0 || line.until <= now; });
  _lastFrameDraws = std::move(_frameDraws);
  // A moved-from vector has unspecified contents, so the clear is what guarantees an empty list
  // for the next frame.
  _frameDraws.clear();
  _lastFrameScreenDraws = std::move(_screenDraws);
  _screenDraws.clear();
}

void Graphics::AddParticleSystem(ParticleSystem& system) { _particleSystems.emplace_back(&system); }

void Graphics::RemoveParticleSystem(ParticleSystem& system) {
  const ObjectId id = system.Id();
  // Matches by id and, in the same sweep, drops handles whose object no longer exists.
  _particleSystems.erase(std::remove_if(_particleSystems.begin(), _particleSystems.end(),
                                        [id](const Handle<ParticleSystem>& h) { return h.Id() == id || !h.Exists(); }),
                         _particleSystems.end());
}

void Graphics::SimulateParticles() {
  const Time& time = _engine.GetTime();
  const float scaled = static_cast<float>(time.DeltaTime());
  const float unscaled = static_cast<float>(time.UnscaledDeltaTime());
  // A copy: stop actions may destroy objects or wake new systems. Its
  // storage is kept for the next frames (taken, so a nested call has its own).
  std::vector<Handle<ParticleSystem>> systems;
  systems.swap(_simulatedSystems);
  systems.assign(_particleSystems.begin(), _particleSystems.end());
  for (const Handle<ParticleSystem>& handle : systems) {
    ParticleSystem* system = handle.Get();
    // Tested at each step, not when the copy is made, because a system stepped earlier in this
    // loop may have destroyed or deactivated this one. Systems added meanwhile wait for the next
    // Draw phase.
    if (system == nullptr || system->IsDestroyPending() || !system->GetGameObject().ActiveInHierarchy()) continue;
    system->Simulate(system->Main().useUnscaledTime ? unscaled : scaled);
  }
  systems.clear();
  _simulatedSystems.swap(systems);
}

RenderTexture* Graphics::ActiveTarget() const { return _activeTarget.Get(); }
// Null selects the screen, which sends DrawMeshNow to the screen list. A texture has Create called
// here, before any draw reaches it through the active target.
void Graphics::SetActiveTarget(RenderTexture* texture) {
  _activeTarget = Handle<RenderTexture>(texture);
  if (texture) texture->Create();
}

// Stores the pair unchecked; Material::SetPass tests the range before calling.
void Graphics::SelectPass(Material& material, int pass) {
  _selectedMaterial = Handle<Material>(&material);
  _selectedPass = pass;
}
Material* Graphics::SelectedMaterial() const { return _selectedMaterial.Get(); }

int Graphics::ScreenWidth() const { return Screen::Width(); }
int Graphics::ScreenHeight() const { return Screen::Height(); }
void Graphics::SetScreenSize(int width, int height) { Screen::SetResolution(width, height); }

RenderPipelineSettings* Graphics::CurrentPipeline() const { return _pipeline.Get(); }
void Graphics::SetCurrentPipeline(RenderPipelineSettings* settings) {
  _pipeline = Handle<RenderPipelineSettings>(settings);
}

// The map's std::less<> compares the view with the stored strings directly, so no temporary string
// is built.
Shader* Graphics::FindShader(std::string_view name) const {
  auto found = _shaders.find(name);
  return found == _shaders.end() ? nullptr : found->second.Get();
}

// A later shader with the same name replaces the earlier one.
void Graphics::RegisterShader(Shader& shader) { _shaders[shader.Name()] = Handle<Shader>(&shader); }

// Adding a camera twice has no effect, so EnabledCameras returns it once.
void Graphics::AddCamera(Camera& camera) {
  Handle<Camera> handle(&camera);
  if (std::find(_cameras.begin(), _cameras.end(), handle) == _cameras.end()) _cameras.push_back(handle);
}

void Graphics::RemoveCamera(Camera& camera) {
  const ObjectId id = camera.Id();
  _cameras.erase(std::remove_if(_cameras.begin(), _cameras.end(),
                                [id](const Handle<Camera>& h) { return h.Id() == id || !h.Exists(); }),
                 _cameras.end());
}

// Keeps the order of adding and does no sorting. The raw pointers are for immediate use, not for
// keeping across frames.
std::vector<Camera*> Graphics::EnabledCameras() const {
  std::vector<Camera*> result;
  for (const Handle<Camera>& handle : _cameras) {
    if (Camera* camera = handle.Get(); camera && camera->IsActiveAndEnabled()) result.push_back(camera);
  }
  return result;
}

}  // namespace engine
