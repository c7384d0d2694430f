#include "content/LevelScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/DivingPlatform.h"
#include "game/GoalTarget.h"
#include "game/Water.h"

namespace content {

namespace {

// Points a platform needs to win.
constexpr int kFirstTo = 3;

void Platform(engine::Scene& scene, const std::string& name, int playerIndex, float x) {
  engine::GameObject* object = engine::GameObject::Create(name, scene);
  object->GetTransform().SetPosition(engine::Vector3(x, 3.0f, -6.0f));
  auto* platform = object->AddComponent<vesk::DivingPlatform>();
  platform->playerIndex = playerIndex;
  platform->goal = kFirstTo;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* springboard = engine::GameObject::Create(name + " Springboard " + std::to_string(i + 1));
    springboard->GetTransform().SetParent(&object->GetTransform(), false);
    springboard->GetTransform().SetLocalPosition(engine::Vector3(i == 0 ? -0.8f : 0.8f, 0.0f, 0.0f));
    platform->springboards.push_back(springboard);
  }
}

}  // namespace

void LevelScene::Build(engine::Scene& scene, int number) {
  const float spread = 3.0f + 0.5f * static_cast<float>(number);
  Platform(scene, "Player Platform", 0, -spread);
  Platform(scene, "Opponent Platform", 1, spread);
  engine::GameObject* water = engine::GameObject::Create("Pool Water", scene);
  water->GetTransform().SetLocalScale(engine::Vector3(20.0f, 1.0f, 20.0f));
  water->AddComponent<vesk::Water>();
  engine::GameObject* target = engine::GameObject::Create("Goal Target", scene);
  target->GetTransform().SetPosition(engine::Vector3(0.0f, 0.2f, 2.0f + static_cast<float>(number)));
  target->AddComponent<vesk::GoalTarget>();
}

void LevelScene::BuildEnvironment(engine::Scene& scene, int number) {
  engine::GameObject::Create("Environment " + std::to_string(number), scene);
}

}  // namespace content
