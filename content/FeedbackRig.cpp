#include "content/FeedbackRig.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "characters/camera/BaseCameraManager.h"
#include "content/GoalEffectAnchor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Vignette.h"
#include "engine/rendering/Volume.h"
#include "engine/rendering/VolumeProfile.h"
#include "feedback/FOVManager.h"
#include "feedback/FeedbackObject.h"
#include "feedback/FeedbackType.h"
#include "feedback/FeedbacksList.h"
#include "feedback/ParticleEffectsData.h"
#include "feedback/ParticleEffectsManager.h"
#include "feedback/PostProcessManager.h"
#include "feedback/ScreenshakeManager.h"
#include "feedback/SlowMotionManager.h"
#include "feedback/TextEffectsManager.h"
#include "feedback/VibrationManager.h"
#include "game/BaseGameData.h"

namespace content {

namespace {

using vesk::FeedbackType;

// One particle template: a short, non-looping burst. Seconds, particles per
// second, world units.
struct ParticleLook {
  FeedbackType type;
  const char* name;
  float duration;
  float rate;
  float lifetime;
  float speed;
  float size;
  float gravity;
  engine::Color color;
};

// Confetti over the goal, a spray off the board at take-off, a puff where
// a character lands. The raisers of Jump and Land place their copy; Goal's
// copy is kept on the goal by GoalEffectAnchor.
constexpr ParticleLook kLooks[] = {
    {FeedbackType::Goal, "Goal Confetti", 0.25f, 240.0f, 1.2f, 3.5f, 0.15f, 0.6f, engine::Color(1.0f, 0.8f, 0.2f)},
    {FeedbackType::Jump, "Jump Spray", 0.1f, 150.0f, 0.45f, 1.5f, 0.1f, 0.3f, engine::Color(0.95f, 0.97f, 1.0f)},
    {FeedbackType::Land, "Land Puff", 0.1f, 120.0f, 0.4f, 1.0f, 0.12f, 0.0f, engine::Color(0.9f, 0.9f, 0.85f)},
};

engine::GameObject* ParticleTemplate(const ParticleLook& look, engine::Transform& holder) {
  engine::GameObject* object = engine::GameObject::Create(look.name);
  object->GetTransform().SetParent(&holder, false);
  auto* particles = object->AddComponent<engine::ParticleSystem>();
  engine::ParticleSystemMainModule& main = particles->Main();
  main.duration = look.duration;
  main.loop = false;
  main.startLifetime = look.lifetime;
  main.startSpeed = look.speed;
  main.startSize = look.size;
  main.startColor = look.color;
  main.gravityModifier = look.gravity;
  particles->Emission().rateOverTime = look.rate;
  return object;
}

engine::Camera* FindMainCamera(engine::Scene& scene) {
  for (engine::GameObject* root : scene.RootObjects()) {
    for (engine::Camera* camera : root->GetComponentsInChildren<engine::Camera>(true)) {
      if (camera->GetGameObject().CompareTag(engine::Camera::kMainCameraTag)) return camera;
    }
  }
  return nullptr;
}

// The screen shake moves the main camera's parent and returns it to its
// local origin. The camera manager sets its own object's world pose and its
// first child's local position every frame, so neither may be that parent:
// a mount of its own goes directly above the camera. When the camera itself
// was the manager's spring, a spring node takes over the camera's local
// position, so what the manager moves keeps the same effect.
void MountShake(engine::Scene& scene) {
  engine::Camera* camera = FindMainCamera(scene);
  if (camera == nullptr) {
    engine::Log::Warning("FeedbackRig - No main camera to shake");
    return;
  }
  engine::Transform& cameraTransform = camera->GetTransform();
  engine::Transform* parent = cameraTransform.Parent();
  if (parent != nullptr && parent->GetGameObject().Name() == FeedbackRig::kShakeMountName) return;
  const int index = cameraTransform.GetSiblingIndex();
  const bool cameraIsSpring =
      parent != nullptr && index == 0 && parent->GetGameObject().GetComponent<vesk::BaseCameraManager>() != nullptr;

  engine::Transform* above = parent;
  if (cameraIsSpring) {
    engine::GameObject* spring = engine::GameObject::Create(FeedbackRig::kSpringName, scene);
    spring->GetTransform().SetParent(parent, false);
    spring->GetTransform().SetSiblingIndex(0);
    spring->GetTransform().SetLocalPosition(cameraTransform.LocalPosition());
    above = &spring->GetTransform();
  }
  engine::GameObject* mount = engine::GameObject::Create(FeedbackRig::kShakeMountName, scene);
  engine::Transform& mountTransform = mount->GetTransform();
  if (above != nullptr) {
    mountTransform.SetParent(above, false);
    if (!cameraIsSpring) mountTransform.SetSiblingIndex(index);
  }
  cameraTransform.SetParent(&mountTransform, false);
  if (cameraIsSpring) cameraTransform.SetLocalPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
}

// The authored look the pulses start from and return to: a neutral vignette
// (nothing shows until a record drives it), on a global volume on the main
// camera, where the post-processing manager looks.
void MountPostProcess(engine::Scene& scene) {
  engine::Camera* camera = FindMainCamera(scene);
  if (camera == nullptr) {
    engine::Log::Warning("FeedbackRig - No main camera for the post-processing");
    return;
  }
  auto* profile = engine::Object::Create<engine::VolumeProfile>(FeedbackRig::kProfileName);
  profile->Add<engine::Vignette>();
  camera->GetGameObject().AddComponent<engine::Volume>()->SetSharedProfile(profile);
}

// Gives every particle record of the shipped feedback objects that has no
// template the one made for its event.
void WireTemplates(const std::map<FeedbackType, engine::GameObject*>& templates) {
  vesk::BaseGameData* data = vesk::BaseGameData::Instance();
  vesk::FeedbacksList* list = data != nullptr ? data->feedbacks.Get() : nullptr;
  if (list == nullptr) {
    engine::Log::Warning("FeedbackRig - The game data has no feedback list");
    return;
  }
  for (const engine::Handle<vesk::FeedbackObject>& handle : list->objects) {
    vesk::FeedbackObject* asset = handle.Get();
    if (asset == nullptr) continue;
    const std::optional<FeedbackType> type = vesk::EnumFromString<FeedbackType>(asset->Name());
    if (!type) continue;
    const auto found = templates.find(*type);
    for (const std::shared_ptr<vesk::FeedbackData>& record : asset->feedbacks) {
      auto* particles = dynamic_cast<vesk::ParticleEffectsData*>(record.get());
      if (particles == nullptr || particles->particlePrefab.Exists()) continue;
      if (found == templates.end()) {
        engine::Log::Warning("FeedbackRig - No particle template for " + asset->Name());
        continue;
      }
      particles->particlePrefab = found->second;
    }
  }
}

}  // namespace

void FeedbackRig::Build(engine::Scene& scene) {
  MountShake(scene);
  MountPostProcess(scene);

  // Templates stay under an inactive holder: they never wake or play; their
  // copies are roots of the active scene.
  engine::GameObject* holder = engine::GameObject::Create(kTemplatesName, scene);
  holder->SetActive(false);
  std::map<FeedbackType, engine::GameObject*> templates;
  for (const ParticleLook& look : kLooks) templates[look.type] = ParticleTemplate(look, holder->GetTransform());
  WireTemplates(templates);

  engine::GameObject* managers = engine::GameObject::Create(kManagersName, scene);
  managers->AddComponent<vesk::FOVManager>();
  managers->AddComponent<vesk::ScreenshakeManager>();
  managers->AddComponent<vesk::SlowMotionManager>();
  managers->AddComponent<vesk::VibrationManager>();
  managers->AddComponent<vesk::ParticleEffectsManager>();
  managers->AddComponent<vesk::TextEffectsManager>();
  managers->AddComponent<vesk::PostProcessManager>();
  managers->AddComponent<GoalEffectAnchor>()->effect = &templates.at(FeedbackType::Goal)->GetTransform();
}

}  // namespace content
