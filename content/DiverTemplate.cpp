#include "content/DiverTemplate.h"

#include <vector>

#include "characters/AimAbility.h"
#include "characters/BotAimAbility.h"
#include "characters/CurveKey.h"
#include "characters/BotController.h"
#include "characters/BotInputs.h"
#include "characters/PlayerController.h"
#include "characters/PlayerInputs.h"
#include "characters/abilities/FlipAbility.h"
#include "characters/abilities/JumpAbility.h"
#include "characters/abilities/SwimmingAbility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace content {

namespace {

// Body size, world units: a standing diver with its feet on the board.
constexpr float kBodyRadius = 0.3f;
constexpr float kBodyHeight = 1.8f;
// Full sweep of the aim pointer, degrees.
constexpr float kAimSweepDegrees = 90.0f;

engine::GameObject* Child(const std::string& name, engine::Transform& parent) {
  engine::GameObject* child = engine::GameObject::Create(name);
  child->GetTransform().SetParent(&parent, false);
  return child;
}

}  // namespace

engine::Transform& DiverTemplate::Holder(engine::Scene& scene) {
  engine::GameObject* holder = engine::GameObject::Create("Diver Templates", scene);
  holder->SetActive(false);
  return holder->GetTransform();
}

engine::GameObject* DiverTemplate::Build(engine::Transform& holder, const std::string& name, bool player) {
  engine::GameObject* diver = Child(name, holder);

  vesk::CharacterController* controller = nullptr;
  if (player) {
    diver->AddComponent<vesk::PlayerInputs>();
    controller = diver->AddComponent<vesk::PlayerController>();
    controller->gameplays = {vesk::GameplayState::Aim, vesk::GameplayState::Flipping};
  } else {
    diver->AddComponent<vesk::BotInputs>();
    controller = diver->AddComponent<vesk::BotController>();
    controller->gameplays = {vesk::GameplayState::BotAim, vesk::GameplayState::Aim, vesk::GameplayState::Flipping};
  }
  controller->isPlayer = player;

  auto* body = diver->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  auto* capsule = diver->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(kBodyRadius);
  capsule->SetHeight(kBodyHeight);
  capsule->SetCenter(engine::Vector3(0.0f, kBodyHeight * 0.5f, 0.0f));

  // The pointer swings under the diver; the marker runs out along it.
  engine::GameObject* pointer = Child("Pointer", diver->GetTransform());
  Child("Visible", pointer->GetTransform());
  engine::GameObject* marker = Child("Marker", pointer->GetTransform());
  auto* aim = diver->AddComponent<vesk::AimAbility>();
  aim->state = vesk::GameplayState::Aim;
  aim->angle = kAimSweepDegrees;
  // The curves travel as key lists: copies of the template rebuild them
  // when they wake.
  aim->easeKeys = vesk::CurveKey::FromCurve(engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
  aim->invertedEaseKeys = vesk::CurveKey::FromCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
  aim->horizontal = &pointer->GetTransform();
  aim->vertical = &marker->GetTransform();
  if (!player) diver->AddComponent<vesk::BotAimAbility>()->state = vesk::GameplayState::BotAim;

  diver->AddComponent<vesk::JumpAbility>()->state = vesk::GameplayState::Flipping;
  diver->AddComponent<vesk::FlipAbility>()->state = vesk::GameplayState::Flipping;
  diver->AddComponent<vesk::SwimmingAbility>();
  return diver;
}

}  // namespace content
