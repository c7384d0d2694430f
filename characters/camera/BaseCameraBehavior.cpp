/*
 * Drives the rig's position and rotation, and the lens's rotation and field of view, from the
 * diver held in `_player`. Wake stores the starting pose and zoom that the later steps measure
 * from; level loading resets the rig, runs Setup and snaps to the diver, while Update eases toward
 * it each frame. Setup must come before following, since it finds the diver, measures its bounds
 * and creates the rotation target. At the level's end the win and lose looks turn the lens
 * separately from the rig.
 */
#include "characters/camera/BaseCameraBehavior.h"

#include <vector>

#include "characters/BaseCharacterController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Renderer.h"
#include "framework/VeskExtensions.h"
#include "framework/VeskUtilities.h"
#include "game/GameData.h"
#include "game/GameInstance.h"
#include "variables/VeskEvent.h"
#include "variables/VeskLayerMask.h"
#include "variables/VeskLevelState.h"

namespace vesk {

// Lists the public settings only; the private state is rebuilt by Wake and Setup.
void BaseCameraBehavior::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("followPosition", &BaseCameraBehavior::followPosition);
  f.Add("followBoundsCenter", &BaseCameraBehavior::followBoundsCenter);
  f.Add("followOnlyForward", &BaseCameraBehavior::followOnlyForward);
  f.Add("followPositionAxis", &BaseCameraBehavior::followPositionAxis);
  f.Add("followPositionDead", &BaseCameraBehavior::followPositionDead);
  f.Add("followOffset", &BaseCameraBehavior::followOffset);
  f.Add("followOffsetRelative", &BaseCameraBehavior::followOffsetRelative);
  f.Add("followSeparateAxis", &BaseCameraBehavior::followSeparateAxis);
  f.Add("smoothTime", &BaseCameraBehavior::smoothTime);
  f.Add("smoothTimes", &BaseCameraBehavior::smoothTimes);
  f.Add("followRotation", &BaseCameraBehavior::followRotation);
  f.Add("followRotationAxis", &BaseCameraBehavior::followRotationAxis);
  f.Add("rotationLerp", &BaseCameraBehavior::rotationLerp);
  f.Add("zoom", &BaseCameraBehavior::zoom);
  f.Add("zoomValue", &BaseCameraBehavior::zoomValue);
  f.Add("zoomLerp", &BaseCameraBehavior::zoomLerp);
  f.Add("zoomWinValue", &BaseCameraBehavior::zoomWinValue);
  f.Add("zoomLoseValue", &BaseCameraBehavior::zoomLoseValue);
  f.Add("zoomWinnerDistanceFactor", &BaseCameraBehavior::zoomWinnerDistanceFactor);
  f.Add("winRotation", &BaseCameraBehavior::winRotation);
  f.Add("winRotationSpeed", &BaseCameraBehavior::winRotationSpeed);
  f.Add("winLookOffset", &BaseCameraBehavior::winLookOffset);
  f.Add("winLookOffsetRelative", &BaseCameraBehavior::winLookOffsetRelative);
  f.Add("loseLookAt", &BaseCameraBehavior::loseLookAt);
  f.Add("loseLookAtTarget", &BaseCameraBehavior::loseLookAtTarget);
  f.Add("loseLookAtLerp", &BaseCameraBehavior::loseLookAtLerp);
  f.Add("loseLookAtOffset", &BaseCameraBehavior::loseLookAtOffset);
  f.Add("loseLookAtOffsetRelative", &BaseCameraBehavior::loseLookAtOffsetRelative);
}

// The pose and field of view must be read before anything moves the rig: ResetCamera, Setup,
// FollowRotation and SetZoom all start from them.
void BaseCameraBehavior::Wake() {
  const engine::Transform& transform = GetTransform();
  _initialPosition = transform.Position();
  _initialRotation = transform.Rotation();
  _camera = GetGameObject().GetComponentInChildren<engine::Camera>();
  if (const engine::Camera* camera = _camera.Get()) _initialZoom = camera->FieldOfView();
  if (GameData* data = gameData()) {
    if (VeskEvent* event = data->onMainMenu.Get()) event->BindListener(this, &BaseCameraBehavior::OnMainMenu);
    if (VeskEvent* event = data->onLevelLoaded.Get()) event->BindListener(this, &BaseCameraBehavior::OnLevelLoaded);
  }
}

void BaseCameraBehavior::ResetCamera() {
  // Dropping the diver makes the next Update run Setup again as soon as the game data has a
  // player.
  _player = nullptr;
  GetTransform().SetPositionAndRotation(_initialPosition, _initialRotation);
  // The win and lose looks turn the lens, not just the rig, so restoring the rig's rotation alone
  // would leave it askew.
  if (engine::Camera* camera = _camera.Get()) camera->GetTransform().SetLocalRotation(engine::Quaternion::identity);
  _playerPreviousPosition = engine::Vector3{};
  // The target hangs below the diver, so it may already have gone with it; the handle is then
  // empty and nothing is destroyed.
  if (engine::Transform* rotationTarget = _rotationTarget.Get()) Destroy(&rotationTarget->GetGameObject());
  _rotationTarget = nullptr;
}

engine::Vector3 BaseCameraBehavior::FollowedPoint() {
  const engine::Quaternion rotation = GetPlayerRotation();
  const engine::Vector3 bounds = followBoundsCenter ? rotation * _boundsCenterOffset : engine::Vector3{};
  const engine::Vector3 offset = followOffsetRelative ? rotation * followOffset : followOffset;
  return GetPlayerPosition() + bounds + offset;
}

void BaseCameraBehavior::OnLevelLoaded() {
  ResetCamera();
  const GameData* data = gameData();
  if (data == nullptr || !data->player) return;
  Setup();
  engine::Transform& transform = GetTransform();
  engine::Vector3 position = transform.Position();
  const engine::Vector3 followed = FollowedPoint();
  // Followed axes jump straight to the diver so the level does not open with a glide. The others
  // keep what Setup gave them: the starting x and z, and the diver's height plus offsets.
  if (followPositionAxis.x) position.x = followed.x;
  if (followPositionAxis.y) position.y = followed.y;
  if (followPositionAxis.z) position.z = followed.z;
  transform.SetPosition(position);
  transform.SetRotation(_initialRotation);
}

void BaseCameraBehavior::Update() {
  const GameData* data = gameData();
  if (data == nullptr || !data->player) return;
  // Runs when the held diver was reset or removed. While it still exists, a different player in
  // the game data is not picked up here.
  if (!_player) Setup();
  if (followPosition) FollowPosition();
  if (followRotation) FollowRotation();
  if (zoom) SetZoom();
  if (winRotation) WinRotation();
  if (loseLookAt) LoseLookAt();
}

void BaseCameraBehavior::Setup() {
  const GameData* data = gameData();
  _player = data != nullptr ? data->player : engine::Handle<BaseCharacterController>{};
  // Measured before the rig is placed, because its height uses the result: a diver at y = 20 with
  // a follow offset of 2 and a bounds centre of -0.5 puts the rig at 21.5.
  GetPlayerCenter();
  const engine::Vector3 position = GetPlayerPosition();
  GetTransform().SetPosition(
      {_initialPosition.x, position.y + followOffset.y + _boundsCenterOffset.y, _initialPosition.z});
  SpawnRotationTarget();
}

void BaseCameraBehavior::GetPlayerCenter() {
  const BaseCharacterController* player = _player.Get();
  const GameData* data = gameData();
  if (player == nullptr || data == nullptr) return;
  const VeskLayerMask* mask = data->playerLayerMask.Get();
  const LayerMask layers = mask != nullptr ? mask->value() : LayerMask{};
  std::vector<engine::Renderer*> renderers = player->GetGameObject().GetComponentsInChildren<engine::Renderer>();
  // Walks from the back so that an erase shifts only entries already checked; the test before the
  // decrement also ends the loop properly for an empty list.
  for (std::size_t i = renderers.size(); i-- > 0;) {
    if (!VeskExtensions::IsInLayerMask(renderers[i]->GetGameObject(), layers)) {
      renderers.erase(renderers.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // With no renderer left there are no bounds to measure, and the previous offset stays.
  if (renderers.empty()) return;
  std::vector<engine::GameObject*> objects;
  objects.reserve(renderers.size());
  for (engine::Renderer* renderer : renderers) objects.push_back(&renderer->GetGameObject());
  _boundsCenterOffset = VeskUtilities::GetChildrenBounds(objects).center - player->GetTransform().Position();
}

engine::Vector3 BaseCameraBehavior::GetPlayerPosition() {
  const BaseCharacterController* player = _player.Get();
  return player != nullptr ? player->GetTransform().Position() : engine::Vector3{};
}

engine::Quaternion BaseCameraBehavior::GetPlayerRotation() {
  const BaseCharacterController* player = _player.Get();
  return player != nullptr ? player->GetTransform().Rotation() : engine::Quaternion::identity;
}

engine::Vector3 BaseCameraBehavior::GetWinnerPosition() {
  const GameData* data = gameData();
  const BaseCharacterController* winner = data != nullptr ? data->winner.Get() : nullptr;
  return winner != nullptr ? winner->GetTransform().Position() : engine::Vector3{};
}

// The inverse rotation takes a world direction into the diver's axes, so a negative z means
// backward for the diver whichever way it faces. The length is lost.
engine::Vector3 BaseCameraBehavior::GetPlayerDirection(const engine::Vector3& direction) {
  return (engine::Quaternion::Inverse(GetPlayerRotation()) * direction).normalized();
}

void BaseCameraBehavior::FollowPosition() {
  const BaseCharacterController* player = _player.Get();
  if (player == nullptr) return;
  const GameData* data = gameData();
  const bool playing = data != nullptr && data->IsPlaying();
  const engine::Vector3 playerPosition = GetPlayerPosition();
  // Returns before the previous position is stored, so the comparison point stays where following
  // stopped. For an unrotated diver last followed at z = 10, the rig waits at z = 8 and still at
  // 9, and moves again from 10 on.
  if (followOnlyForward && playing && GetPlayerDirection(playerPosition - _playerPreviousPosition).z < 0) return;

  const bool dead = player->characterState == CharacterState::Dead;
  const engine::Vector3 followed = FollowedPoint();
  engine::Transform& transform = GetTransform();
  const engine::Vector3 current = transform.Position();
  engine::Vector3 goal = current;
  // An axis switched off in followPositionAxis stays off in death too. With the defaults a dead
  // diver is followed in height only, while the x and z goals become the rig's current position.
  const auto follows = [dead](bool alive, bool whileDead) { return alive && (!dead || whileDead); };
  if (follows(followPositionAxis.x, followPositionDead.x)) goal.x = followed.x;
  if (follows(followPositionAxis.y, followPositionDead.y)) goal.y = followed.y;
  if (follows(followPositionAxis.z, followPositionDead.z)) goal.z = followed.z;

  _playerPreviousPosition = playerPosition;
  // The velocity carries over between frames, so a single NaN would spread to every later
  // position.
  _velocity = VeskExtensions::ZeroNaN(_velocity);
  const float dt = static_cast<float>(engine::Time::Current().DeltaTime());
  constexpr float kNoLimit = engine::Mathf::Infinity;
  // Both forms read and update the same velocity. Separate axes allow, say, a slower height than
  // depth; the vector form uses one time for the whole movement.
  if (followSeparateAxis) {
    transform.SetPosition({engine::Mathf::SmoothDamp(current.x, goal.x, _velocity.x, smoothTimes.x, kNoLimit, dt),
                           engine::Mathf::SmoothDamp(current.y, goal.y, _velocity.y, smoothTimes.y, kNoLimit, dt),
                           engine::Mathf::SmoothDamp(current.z, goal.z, _velocity.z, smoothTimes.z, kNoLimit, dt)});
  } else {
    transform.SetPosition(engine::Vector3::SmoothDamp(current, goal, _velocity, smoothTime, kNoLimit, dt));
  }
}

void BaseCameraBehavior::FollowRotation() {
  const GameData* data = gameData();
  if (data == nullptr || !data->IsPlaying() || !followRotation) return;
  const engine::Transform* rotationTarget = _rotationTarget.Get();
  if (rotationTarget == nullptr) return;
  // The goal is mixed from Euler angles: a followed axis takes the target's angle, the others hold
  // the rig's starting one.
  const engine::Vector3 followed = rotationTarget->EulerAngles();
  const engine::Vector3 initial = _initialRotation.eulerAngles();
  const engine::Quaternion goal = engine::Quaternion::Euler(followRotationAxis.x ? followed.x : initial.x,
                                                            followRotationAxis.y ? followed.y : initial.y,
                                                            followRotationAxis.z ? followed.z : initial.z);
  engine::Transform& transform = GetTransform();
  // At the default factor of 0.05 about half of the turn remains after 14 frames.
  transform.SetRotation(engine::Quaternion::Slerp(transform.Rotation(), goal, rotationLerp));
}

// Writes `won` only when it returns true, so callers set it beforehand. A finished level without a
// game instance counts as lost.
bool BaseCameraBehavior::LevelFinished(bool& won) const {
  const GameData* data = gameData();
  if (data == nullptr) return false;
  const VeskLevelState* level = data->levelState.Get();
  if (level == nullptr || level->value() != LevelState::Finished) return false;
  won = data->gameInstance != nullptr && data->gameInstance->isLevelWon;
  return true;
}

void BaseCameraBehavior::SetZoom() {
  engine::Camera* camera = _camera.Get();
  if (camera == nullptr) return;
  // Rebuilt from the starting field of view each frame, so the reductions never add up over time.
  // A start of 60, zoomValue 10 and zoomWinValue 5 give a goal of 45 after a win.
  float goal = _initialZoom - zoomValue;
  bool won = false;
  if (LevelFinished(won)) goal -= won ? zoomWinValue : zoomLoseValue;
  const GameData* data = gameData();
  // Applies whenever a winner is set, finished level or not: a distance of 20 with a factor of 0.5
  // takes off 10 degrees.
  if (const BaseCharacterController* winner = data != nullptr ? data->winner.Get() : nullptr) {
    goal -= engine::Vector3::Distance(winner->GetTransform().Position(), camera->GetTransform().Position()) *
            zoomWinnerDistanceFactor;
  }
  camera->SetFieldOfView(engine::Mathf::Lerp(camera->FieldOfView(), goal, zoomLerp));
}

void BaseCameraBehavior::WinRotation() {
  bool won = false;
  if (!LevelFinished(won) || !won) return;
  // Turning the rig carries a lens that sits off its centre around in a circle, 360 frames a lap
  // at the default speed. It comes before the look is computed, which needs the lens's new
  // position.
  GetTransform().Rotate(engine::Vector3::up, -winRotationSpeed, engine::Space::World);
  engine::Camera* camera = _camera.Get();
  if (camera == nullptr) return;
  const engine::Vector3 offset = winLookOffsetRelative ? GetPlayerRotation() * winLookOffset : winLookOffset;
  engine::Transform& lens = camera->GetTransform();
  const engine::Quaternion look = engine::Quaternion::LookRotation(GetPlayerPosition() + offset - lens.Position());
  lens.SetRotation(engine::Quaternion::Slerp(lens.Rotation(), look, rotationLerp));
}

// Runs only for a finished level that was not won, so it and WinRotation never turn the lens in
// the same state.
void BaseCameraBehavior::LoseLookAt() {
  bool won = false;
  if (!LevelFinished(won) || won) return;
  engine::Camera* camera = _camera.Get();
  if (camera == nullptr) return;
  const engine::Vector3 base = loseLookAtTarget == LookAtTarget::Player ? GetPlayerPosition() : GetWinnerPosition();
  const engine::Vector3 offset =
      loseLookAtOffsetRelative ? GetPlayerRotation() * loseLookAtOffset : loseLookAtOffset;
  engine::Transform& lens = camera->GetTransform();
  const engine::Quaternion look = engine::Quaternion::LookRotation(base + offset - lens.Position());
  lens.SetRotation(engine::Quaternion::Slerp(lens.Rotation(), look, loseLookAtLerp));
}

// Creates nothing while rotation following is off; switching it on later has no effect until Setup
// runs again.
void BaseCameraBehavior::SpawnRotationTarget() {
  if (!followRotation) return;
  BaseCharacterController* player = _player.Get();
  if (player == nullptr) return;
  engine::GameObject* object = engine::GameObject::Create(kRotationTargetName);
  engine::Transform& child = object->GetTransform();
  child.SetParent(&player->GetTransform(), false);
  child.SetLocalPosition(engine::Vector3{});
  // Set in world space after parenting, so the target starts at the rig's rotation and from then
  // on turns with the diver, keeping the angle between the two.
  child.SetRotation(GetTransform().Rotation());
  _rotationTarget = &child;
}

}  // namespace vesk
