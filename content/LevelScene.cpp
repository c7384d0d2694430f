#include "content/LevelScene.h"

#include <string>

#include "characters/TouchManager.h"
#include "content/DiverTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/DivingPlatform.h"
#include "game/GoalTarget.h"
#include "game/PointOfInterest.h"
#include "game/Water.h"

namespace content {

namespace {

// Points a platform needs to win.
constexpr int kFirstTo = 3;
// Reach of the goal target's trigger, world units.
constexpr float kGoalRadius = 1.0f;

void Platform(engine::Scene& scene, engine::Transform& templates, const std::string& name, int playerIndex, float x) {
  engine::GameObject* diver = DiverTemplate::Build(templates, name + " Diver", playerIndex == 0);
  engine::GameObject* object = engine::GameObject::Create(name, scene);
  object->GetTransform().SetPosition(engine::Vector3(x, 3.0f, -6.0f));
  // Divers stand with their backs to the pool; the aim pointer faces it.
  object->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
  auto* platform = object->AddComponent<vesk::DivingPlatform>();
  platform->playerIndex = playerIndex;
  platform->goal = kFirstTo;
  platform->prefab = diver;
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
  // The player's touches reach the game data only while a level is loaded.
  engine::GameObject::Create("Touch Manager", scene)->AddComponent<vesk::TouchManager>();
  engine::Transform& templates = DiverTemplate::Holder(scene);
  Platform(scene, templates, "Player Platform", 0, -spread);
  Platform(scene, templates, "Opponent Platform", 1, spread);
  engine::GameObject* water = engine::GameObject::Create("Pool Water", scene);
  water->GetTransform().SetLocalScale(engine::Vector3(20.0f, 1.0f, 20.0f));
  // The unit box scaled by the object: the whole pool, its top half above
  // the surface so divers are caught as they touch it.
  water->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  water->AddComponent<vesk::Water>();
  engine::GameObject* target = engine::GameObject::Create("Goal Target", scene);
  target->GetTransform().SetPosition(engine::Vector3(0.0f, 0.2f, 2.0f + static_cast<float>(number)));
  auto* zone = target->AddComponent<engine::SphereCollider>();
  zone->SetRadius(kGoalRadius);
  zone->SetIsTrigger(true);
  target->AddComponent<vesk::GoalTarget>();
  // The opponent aims at the goal, off by its platform's randomness.
  target->AddComponent<vesk::PointOfInterest>();
}

void LevelScene::BuildEnvironment(engine::Scene& scene, int number) {
  engine::GameObject::Create("Environment " + std::to_string(number), scene);
}

}  // namespace content
