#include "content/DiverTemplate.h"

#include <cmath>
#include <vector>

#include "characters/AimAbility.h"
#include "characters/BotAimAbility.h"
#include "characters/CurveKey.h"
#include "characters/BotController.h"
#include "characters/BotInputs.h"
#include "characters/BotWaitAbility.h"
#include "characters/PivotAbility.h"
#include "characters/PlayerController.h"
#include "characters/abilities/FlipAbility.h"
#include "characters/abilities/JumpAbility.h"
#include "characters/abilities/RagdollAbility.h"
#include "characters/abilities/SwimmingAbility.h"
#include "characters/abilities/TutorialAbility.h"
#include "content/DiverRagdoll.h"
#include "content/Palette.h"
#include "content/PlayerInputSource.h"
#include "content/SharedLooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace content {

namespace {

// Body size, world units: a standing diver with its feet on the board.
constexpr float kBodyRadius = 0.3f;
constexpr float kBodyHeight = 1.8f;
// Full sweep of the aim pointer, degrees.
constexpr float kAimSweepDegrees = 90.0f;
// The marker's full run, world units. The lean, and so the launch angle,
// follows the marker's progress: the farther out the goal lies on the run,
// the flatter the dive (30 degrees at the run's end, a lob near its start).
// The run reaches past the farthest goal of the levels by the opponent's
// widest scatter (2 units), so every point it aims at lies on the run and
// it always releases.
constexpr float kAimReach = 15.0f;
// The aim's pointer runs at this height, whatever the board's; the pivot
// the diver leans about sits one unit under its feet.
constexpr float kPointerHeight = 1.0f;
constexpr float kPivotDepth = 1.0f;
// The drawn aim line: how far it reaches out along the pointer and how thick
// it is, world units; the marker's size.
constexpr float kAimLineLength = 9.0f;
constexpr float kAimLineWidth = 0.25f;
constexpr float kAimMarkerSize = 0.45f;

// Both markers' ease: distance fraction over time fraction.
engine::AnimationCurve AimEase() { return engine::AnimationCurve::EaseInOut(0, 0, 1, 1); }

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
    PlayerInputSource::AddTo(*diver);
    controller = diver->AddComponent<vesk::PlayerController>();
    controller->gameplays = {vesk::GameplayState::Aim, vesk::GameplayState::Flipping};
  } else {
    diver->AddComponent<vesk::BotInputs>();
    controller = diver->AddComponent<vesk::BotController>();
    controller->gameplays = {vesk::GameplayState::Wait, vesk::GameplayState::BotAim, vesk::GameplayState::Aim,
                            vesk::GameplayState::Flipping};
  }
  controller->isPlayer = player;
  // The body's colour; the goal target flashes in it when this diver scores.
  controller->color = player ? Palette::kPlayerDiver : Palette::kOpponentDiver;

  auto* body = diver->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  auto* capsule = diver->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(kBodyRadius);
  capsule->SetHeight(kBodyHeight);
  capsule->SetCenter(engine::Vector3(0.0f, kBodyHeight * 0.5f, 0.0f));

  // The pointer swings under the diver; the marker runs out along it. The
  // pointer's first child is what the aim hides at the release: the line
  // drawn along the pointer's forward axis.
  engine::GameObject* pointer = Child("Pointer", diver->GetTransform());
  engine::GameObject* visible = Child("Visible", pointer->GetTransform());
  SharedLooks::AddShape(visible->GetTransform(), "Aim Line", SharedLooks::Box(), Palette::kAimPointer,
                        {0.0f, 0.0f, kAimLineLength * 0.5f}, {kAimLineWidth, kAimLineWidth * 0.5f, kAimLineLength});
  engine::GameObject* marker = Child("Marker", pointer->GetTransform());
  SharedLooks::AddShape(marker->GetTransform(), "Aim Marker", SharedLooks::Sphere(), Palette::kAimMarker, {},
                        {kAimMarkerSize, kAimMarkerSize, kAimMarkerSize});
  auto* aim = diver->AddComponent<vesk::AimAbility>();
  aim->state = vesk::GameplayState::Aim;
  aim->angle = kAimSweepDegrees;
  aim->depth = kAimReach;
  // The curves travel as key lists: copies of the template rebuild them
  // when they wake.
  const engine::AnimationCurve ease = AimEase();
  aim->easeKeys = vesk::CurveKey::FromCurve(ease);
  // The opponent presses at un-eased progress: the inverse of the ease turns
  // the fraction of the sweep it wants into the progress that reaches it.
  aim->invertedEaseKeys = vesk::CurveKey::FromCurve(vesk::AimAbility::BuildInvertedEase(ease));
  aim->horizontal = &pointer->GetTransform();
  aim->vertical = &marker->GetTransform();
  if (!player) {
    diver->AddComponent<vesk::BotWaitAbility>()->state = vesk::GameplayState::Wait;
    diver->AddComponent<vesk::BotAimAbility>()->state = vesk::GameplayState::BotAim;
  }
  diver->AddComponent<vesk::PivotAbility>();

  diver->AddComponent<vesk::JumpAbility>()->state = vesk::GameplayState::Flipping;
  diver->AddComponent<vesk::FlipAbility>()->state = vesk::GameplayState::Flipping;
  diver->AddComponent<vesk::SwimmingAbility>();
  // The first level's hints for the player, after the aim whose targets it
  // computes when it starts.
  if (player) diver->AddComponent<vesk::TutorialAbility>()->state = vesk::GameplayState::Aim;

  // The player's diver raises the Collision feedback as it hits anything;
  // an obstacle (the rim, a tower, the other diver) ragdolls and kills it.
  diver->AddComponent<vesk::RagdollAbility>();

  // The body is drawn by its bones, children of its own, so the diver's
  // transform, which the abilities move and spin, keeps its unit scale.
  DiverRagdoll::Build(*diver, controller->color);
  return diver;
}

DiverTemplate::Launch DiverTemplate::AimedAt(const engine::Vector3& board, const engine::Vector3& goal) {
  Launch launch;
  const float reach = std::hypot(goal.x - board.x, goal.z - board.z);
  const float progress = vesk::AimAbility::BuildInvertedEase(AimEase()).Evaluate(reach / kAimReach);
  launch.tilt = vesk::PivotAbility::kMaxTilt * progress;
  // The lean turns about the world's x axis, towards +z: the pool's side.
  const float tilt = launch.tilt * engine::Mathf::Deg2Rad;
  launch.from = engine::Vector3(board.x, board.y - kPivotDepth + kPivotDepth * std::cos(tilt),
                                board.z + kPivotDepth * std::sin(tilt));
  launch.to = engine::Vector3(goal.x, kPointerHeight, goal.z);
  launch.angle = vesk::JumpAbility::LaunchAngle(launch.tilt);
  return launch;
}

}  // namespace content
