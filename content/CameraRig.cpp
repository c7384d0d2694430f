#include "content/CameraRig.h"

#include <string>

#include "characters/PlayerController.h"
#include "characters/abilities/FlipAbility.h"
#include "characters/camera/BaseCameraManager.h"
#include "characters/camera/BaseVirtualCamera.h"
#include "content/LevelScene.h"
#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/LightType.h"
#include "engine/rendering/RenderSettings.h"

namespace content {

namespace {

// A pose: where the camera stands, the point it looks at, its vertical
// field of view in degrees.
struct Pose {
  engine::Vector3 position;
  engine::Vector3 lookAt;
  float fieldOfView;
};

// The rig's pose before any diver aims (the menus): the whole pool from
// behind the platforms.
constexpr Pose kOverview{{0.0f, 13.0f, -22.0f}, {0.0f, 0.0f, 0.0f}, 55.0f};
// For boards of the usual height: behind and above the player's diver,
// looking over its board at the pool and the goal target.
constexpr Pose kAim{{-4.0f, 15.0f, -14.0f}, {-1.3f, 0.5f, 0.0f}, 55.0f};
// Out to the player's side, high enough to keep the whole arc of the dive
// from the board to the water in view.
constexpr Pose kFlip{{-13.0f, 8.0f, -10.0f}, {-1.5f, 1.5f, 0.0f}, 60.0f};

// The poses for boards `rise` units above the usual height: the aim camera
// as far above the diver, still looking at the pool; the flip camera farther
// out and up, looking higher, so the longer arc stays in view.
Pose AimFor(float rise) {
  Pose pose = kAim;
  pose.position.y += rise;
  return pose;
}
Pose FlipFor(float rise) {
  Pose pose = kFlip;
  pose.position += engine::Vector3(-0.9f * rise, 0.5f * rise, -0.2f * rise);
  pose.lookAt.y += 0.7f * rise;
  return pose;
}

void Place(engine::Transform& transform, const Pose& pose) {
  transform.SetPosition(pose.position);
  transform.SetRotation(engine::Quaternion::LookRotation(pose.lookAt - pose.position));
}

void Look(engine::Camera& camera, float fieldOfView) {
  camera.SetFieldOfView(fieldOfView);
  camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera.SetBackgroundColor(Palette::kSky);
  camera.SetNearClipPlane(0.3f);
  camera.SetFarClipPlane(500.0f);
}

// A virtual camera of the rig's shape: the root holds the pose, its first
// child is the spring and carries the (never rendering) camera whose field
// of view the rig takes.
void VirtualCamera(engine::Scene& scene, const char* name, const Pose& pose) {
  engine::GameObject* root = engine::GameObject::Create(name, scene);
  Place(root->GetTransform(), pose);
  engine::GameObject* spring = engine::GameObject::Create(std::string(name) + " Spring");
  spring->GetTransform().SetParent(&root->GetTransform(), false);
  Look(*spring->AddComponent<engine::Camera>(), pose.fieldOfView);
  root->AddComponent<vesk::BaseVirtualCamera>();
}

}  // namespace

void CameraRig::Build(engine::Scene& scene) {
  engine::GameObject* rig = engine::GameObject::Create("Camera Rig", scene);
  Place(rig->GetTransform(), kOverview);
  rig->AddComponent<vesk::BaseCameraManager>();
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->GetTransform().SetParent(&rig->GetTransform(), false);
  camera->SetTag(engine::Camera::kMainCameraTag);
  Look(*camera->AddComponent<engine::Camera>(), kOverview.fieldOfView);
  VirtualCamera(scene, vesk::PlayerController::kAimCamera, kAim);
  VirtualCamera(scene, vesk::FlipAbility::kFlipCamera, kFlip);

  // The sun: from high behind the platforms' left, so the faces turned to
  // the cameras are lit.
  engine::GameObject* sun = engine::GameObject::Create("Sun", scene);
  sun->GetTransform().SetRotation(engine::Quaternion::Euler(55.0f, 30.0f, 0.0f));
  auto* light = sun->AddComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->SetColor(Palette::kSun);
  light->SetIntensity(0.75f);
  engine::RenderSettings::Current().ambientLight = Palette::kAmbient;
}

void CameraRig::FrameBoards(float boardHeight) {
  const float rise = boardHeight - LevelScene::kBoardHeight;
  for (vesk::BaseVirtualCamera* camera : engine::FindObjectsOfType<vesk::BaseVirtualCamera>(true)) {
    const std::string& name = camera->GetGameObject().Name();
    if (name == vesk::PlayerController::kAimCamera) Place(camera->GetTransform(), AimFor(rise));
    if (name == vesk::FlipAbility::kFlipCamera) Place(camera->GetTransform(), FlipFor(rise));
  }
}

}  // namespace content
