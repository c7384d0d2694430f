#include "content/MainScene.h"

#include "characters/camera/BaseCameraManager.h"
#include "characters/camera/BaseVirtualCamera.h"
#include "content/MasterCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/rendering/Camera.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"

namespace content {

void MainScene::Build(engine::Scene& scene) {
  engine::GameObject::Create("GameManager", scene)->AddComponent<vesk::GameManager>();
  engine::GameObject::Create("LevelManager", scene)->AddComponent<vesk::LevelManager>();

  engine::GameObject* rig = engine::GameObject::Create("Camera Rig", scene);
  rig->AddComponent<vesk::BaseCameraManager>();
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->GetTransform().SetParent(&rig->GetTransform(), false);
  camera->SetTag(engine::Camera::kMainCameraTag);
  camera->AddComponent<engine::Camera>();
  for (const char* name : {"Aim", "Flip"}) {
    engine::GameObject* virtualCamera = engine::GameObject::Create(name);
    virtualCamera->GetTransform().SetParent(&rig->GetTransform(), false);
    virtualCamera->AddComponent<vesk::BaseVirtualCamera>();
  }

  MasterCanvas::Build(scene);
}

}  // namespace content
