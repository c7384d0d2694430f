/*
 * Keeps a character's alive state, planar motion and private level state, and reports death and
 * finishing to the game manager. Wake caches the body parts and binds the level events;
 * OnLevelStart then opens the level state, which LevelFinished moves on. Reports need both game
 * data and a registered manager, and are dropped without them.
 */
#include "characters/BaseCharacterController.h"

#include "characters/BaseInputs.h"
#include "engine/tween/EngineTweens.h"
#include "framework/VeskExtensions.h"
#include "game/BaseGameData.h"
#include "game/BaseGameManager.h"
#include "variables/VeskEvent.h"

namespace vesk {

void BaseCharacterController::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("characterState", &BaseCharacterController::characterState);
  f.Add("groundedState", &BaseCharacterController::groundedState);
  f.Add("velocity", &BaseCharacterController::velocity);
  f.Add("speed", &BaseCharacterController::speed);
  f.Add("inputs", &BaseCharacterController::inputs);
  f.Add("isPlayer", &BaseCharacterController::isPlayer);
}

void BaseCharacterController::Reset() {
  VeskBehavior::Reset();
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    VeskExtensions::AddConstraints(*body, {engine::RigidbodyConstraints::FreezeRotationX,
                                           engine::RigidbodyConstraints::FreezeRotationZ});
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  }
}

void BaseCharacterController::Wake() {
  if (BaseGameData* data = BaseGameData::Instance()) {
    if (VeskEvent* event = data->onLevelStart.Get()) event->BindListener(this, &BaseCharacterController::OnLevelStart);
    if (VeskEvent* event = data->onLevelComplete.Get()) {
      event->BindListener(this, &BaseCharacterController::OnLevelComplete);
    }
  }
  inputs = GetComponent<BaseInputs>();
  _rigidbody = GetComponent<engine::Rigidbody>();
  _collider = GetGameObject().GetComponentInChildren<engine::Collider>();
  _animator = GetGameObject().GetComponentInChildren<engine::Animator>();
  _skinnedMeshRenderer = GetGameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>();
  // The animator's own transform, which may belong to a child; it stays empty without an animator.
  if (engine::Animator* found = _animator.Get()) _characters = &found->GetTransform();
}

// Until this runs, LevelFinished(false) cannot advance the state; it also reopens a state that was
// Finished.
void BaseCharacterController::OnLevelStart() { _levelState = LevelState::Ongoing; }

void BaseCharacterController::OnLevelEnd() {
  const BaseGameData* data = BaseGameData::Instance();
  if (data != nullptr && data->winner.Get() == this) {
    OnWin();
  } else {
    OnLose();
  }
}

void BaseCharacterController::Update() {
  if (engine::Rigidbody* body = _rigidbody.Get()) {
    const engine::Vector3 v = body->Velocity();
    // Vertical motion is dropped, so a body moving at (3, -10, 4) gives a velocity of (3, 0, 4)
    // and a speed of 5. Without a body the last velocity stays.
    velocity = {v.x, 0, v.z};
  }
  speed = velocity.magnitude();
}

void BaseCharacterController::Death() {
  if (characterState == CharacterState::Dead) return;
  characterState = CharacterState::Dead;
  BaseGameData* data = BaseGameData::Instance();
  BaseGameManager* manager = nullptr;
  if (isPlayer && data != nullptr && data->TryGetManager(manager)) manager->LevelFail(true);
}

void BaseCharacterController::LevelFinished(bool endLevel) {
  if (_levelState == LevelState::Finished) return;
  // From Ongoing, a first call with false gives Ending and a second gives Finished; endLevel true
  // goes to Finished at once.
  if (endLevel || _levelState == LevelState::Ending) {
    _levelState = LevelState::Finished;
  } else if (_levelState == LevelState::Ongoing) {
    _levelState = LevelState::Ending;
  }
  BaseGameData* data = BaseGameData::Instance();
  BaseGameManager* manager = nullptr;
  if (data == nullptr || !data->TryGetManager(manager)) return;
  // An existing winner is kept, so later finishers cannot replace it.
  if (!data->winner) data->winner = this;
  // An opponent's finish fails the level at either stage, so this branch returns before the
  // player's reports.
  if (!isPlayer) {
    manager->LevelFail(true);
    return;
  }
  if (_levelState == LevelState::Finished) {
    manager->LevelComplete(true);
  } else if (_levelState == LevelState::Ending) {
    manager->LevelComplete(false);
  }
}

void BaseCharacterController::OnRemoved() {
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  // Tweens are registered by target, so the animator's transform needs its own kill besides the
  // character's.
  tweens.KillTarget(&GetTransform());
  if (engine::Transform* body = _characters.Get()) tweens.KillTarget(body);
}

}  // namespace vesk
