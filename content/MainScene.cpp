#include "content/MainScene.h"

#include "content/AnalyticsRig.h"
#include "content/CameraRig.h"
#include "content/DebugMenuRig.h"
#include "content/FeedbackRig.h"
#include "content/MasterCanvas.h"
#include "content/ZoneColours.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"

namespace content {

void MainScene::Build(engine::Scene& scene) {
  // First: the zone colours must be enabled before the game start is raised
  // (the game manager's wake may raise it).
  ZoneColours::Build(scene);
  engine::GameObject::Create("GameManager", scene)->AddComponent<vesk::GameManager>();
  engine::GameObject::Create("LevelManager", scene)->AddComponent<vesk::LevelManager>();

  CameraRig::Build(scene);

  MasterCanvas::Build(scene);
  DebugMenuRig::Build(scene);
  FeedbackRig::Build(scene);
  AnalyticsRig::Build(scene);
}

}  // namespace content
