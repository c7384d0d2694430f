/*
 * Supplies target, timing and reset rules to the camera components derived from it. Wake finds the
 * camera and binds the game events, and Update looks for a player or winner until a target is
 * held. Targets found here go through SetupTarget, which may call the virtual ResetComponent. A
 * derived class whose reset needs a starting pose has to store it before calling this Wake.
 */
#include "characters/camera/BaseCameraComponent.h"

#include "characters/BaseCharacterController.h"
#include "characters/camera/BaseCameraManager.h"
#include "game/GameData.h"
#include "game/GameInstance.h"
#include "variables/VeskEvent.h"
#include "variables/VeskLevelState.h"

namespace vesk {

void BaseCameraComponent::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("executionType", &BaseCameraComponent::executionType);
  f.Add("targetType", &BaseCameraComponent::targetType);
  f.Add("target", &BaseCameraComponent::target);
  f.Add("resetOnEnable", &BaseCameraComponent::resetOnEnable);
  f.Add("resetOnMainMenu", &BaseCameraComponent::resetOnMainMenu);
  f.Add("resetOnNewTarget", &BaseCameraComponent::resetOnNewTarget);
  f.Add("componentEnabled", &BaseCameraComponent::componentEnabled);
  f.Add("showTarget", &BaseCameraComponent::showTarget);
}

void BaseCameraComponent::Wake() {
  GameData* data = gameData();
  if (data != nullptr) {
    // The lookup only reports a missing manager; the result is not used.
    BaseCameraManager* manager = nullptr;
    data->TryGetManager(manager);
  }
  // Looked up before the custom target is set up below, because that can reset the component and
  // BaseCameraLookAt's reset uses the camera.
  _camera = GetGameObject().GetComponentInChildren<engine::Camera>();
  if (data != nullptr) {
    if (VeskEvent* event = data->onMainMenu.Get()) event->BindListener(this, &BaseCameraComponent::OnMainMenu);
    if (VeskEvent* event = data->onLevelLoaded.Get()) event->BindListener(this, &BaseCameraComponent::OnLevelLoaded);
  }
  if (targetType == TargetType::Custom && target) SetupTarget(target.Get());
}

void BaseCameraComponent::OnEnable() {
  if (resetOnEnable) ResetComponent();
}

void BaseCameraComponent::SetupTarget(engine::Transform* newTarget) {
  // Stored before the reset, since BaseCameraFollowPosition's reset reads the target to find its
  // goal.
  target = newTarget;
  if (resetOnNewTarget) ResetComponent();
}

void BaseCameraComponent::OnMainMenu() {
  if (resetOnMainMenu) ResetComponent();
}

void BaseCameraComponent::AcquirePlayer() {
  const GameData* data = gameData();
  if (data == nullptr || target || targetType != TargetType::Player) return;
  if (BaseCharacterController* player = data->player.Get()) SetupTarget(&player->GetTransform());
}

void BaseCameraComponent::OnLevelLoaded() { AcquirePlayer(); }

void BaseCameraComponent::Update() {
  // Polled as well as run on level load, so a player that appears after the load event is picked
  // up on a later frame.
  AcquirePlayer();
  const GameData* data = gameData();
  if (data == nullptr || target || targetType != TargetType::Winner) return;
  if (BaseCharacterController* winner = data->winner.Get()) SetupTarget(&winner->GetTransform());
}

bool BaseCameraComponent::CanExecute() {
  if (!componentEnabled) return false;
  if (!target && showTarget && targetType != TargetType::None) return false;
  // Decided before the game data is read, so an Always component also acts without it; the other
  // types refuse in that case.
  if (executionType == ExecutionType::Always) return true;
  const GameData* data = gameData();
  if (data == nullptr) return false;
  const VeskLevelState* levelVariable = data->levelState.Get();
  const LevelState level = levelVariable != nullptr ? levelVariable->value() : LevelState{};
  const bool levelVariableSet = levelVariable != nullptr;
  const std::shared_ptr<GameInstance> instance = data->gameInstance;
  // Without a game instance the level counts as not won, so a finished level then satisfies Lose
  // and not Win.
  const bool won = instance != nullptr && instance->isLevelWon;
  switch (executionType) {
    case ExecutionType::Playing:
      return data->IsPlaying();
    case ExecutionType::Menu:
      return data->IsMenu();
    case ExecutionType::Ending:
      return levelVariableSet && level == LevelState::Ending;
    case ExecutionType::Win:
      return levelVariableSet && level == LevelState::Finished && won;
    case ExecutionType::Lose:
      return levelVariableSet && level == LevelState::Finished && !won;
    case ExecutionType::Always:
      break;
  }
  return true;
}

engine::Vector3 BaseCameraComponent::GetTargetPosition() {
  const engine::Transform* current = target.Get();
  return current != nullptr ? current->Position() : engine::Vector3{};
}

engine::Quaternion BaseCameraComponent::GetTargetRotation() {
  const engine::Transform* current = target.Get();
  return current != nullptr ? current->Rotation() : engine::Quaternion::identity;
}

}  // namespace vesk
