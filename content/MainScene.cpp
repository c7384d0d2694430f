#include "content/MainScene.h"

#include "content/CameraRig.h"
#include "content/FeedbackRig.h"
#include "content/MasterCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"

namespace content {

void MainScene::Build(engine::Scene& scene) {
  engine::GameObject::Create("GameManager", scene)->AddComponent<vesk::GameManager>();
  engine::GameObject::Create("LevelManager", scene)->AddComponent<vesk::LevelManager>();

  CameraRig::Build(scene);

  MasterCanvas::Build(scene);
  FeedbackRig::Build(scene);
}

}  // namespace content
