/*
 * Gives abilities their shared lookups: Start caches weak handles to the character's parts, and
 * the accessors resolve them again on each call. Game data is reached through the controller and
 * the game instance through the game data, so a missing link yields null further along. Without a
 * controller the state getters return defaults and the setters do nothing. A subclass that
 * overrides Start has to call this one, or the input handle stays empty and CanExecute returns
 * false.
 */
#include "characters/BaseAbility.h"

#include "characters/BaseCharacterController.h"
#include "characters/BaseInputs.h"
#include "engine/core/Log.h"
#include "game/GameData.h"

namespace vesk {

void BaseAbility::Reset() {
  if (GetComponent<BaseCharacterController>() == nullptr) engine::Log::Warning("No CharacterController found", this);
  _characterController = GetComponent<BaseCharacterController>();
}

void BaseAbility::Start() {
  _characterController = GetComponent<BaseCharacterController>();
  _inputs = GetComponent<BaseInputs>();
  _rigidbody = GetComponent<engine::Rigidbody>();
  // The collider and animator may sit on a child object, while the three components above must be
  // on the character's own object.
  _collider = GetGameObject().GetComponentInChildren<engine::Collider>();
  _animator = GetGameObject().GetComponentInChildren<engine::Animator>();
  // Stays empty when no animator was found.
  if (engine::Animator* found = _animator.Get()) _character = &found->GetTransform();
}

BaseCharacterController* BaseAbility::characterController() const { return _characterController.Get(); }

BaseInputs* BaseAbility::inputs() const { return _inputs.Get(); }

GameData* BaseAbility::gameData() const {
  const BaseCharacterController* controller = _characterController.Get();
  return controller != nullptr ? controller->gameData() : nullptr;
}

std::shared_ptr<GameInstance> BaseAbility::gameInstance() const {
  const GameData* data = gameData();
  return data != nullptr ? data->gameInstance : nullptr;
}

bool BaseAbility::CanExecute() {
  const GameData* data = gameData();
  const BaseCharacterController* controller = _characterController.Get();
  // The order matters: data and controller are tested for null before they are dereferenced.
  return Enabled() && data != nullptr && data->IsPlaying() && controller != nullptr && _inputs &&
         controller->characterState != CharacterState::Dead && _rigidbody;
}

engine::Vector3 BaseAbility::_velocity() const {
  const engine::Rigidbody* body = _rigidbody.Get();
  return body != nullptr ? body->Velocity() : engine::Vector3{};
}

CharacterState BaseAbility::_characterState() const {
  const BaseCharacterController* controller = _characterController.Get();
  // A caller cannot tell this fallback from a character that is really idle.
  return controller != nullptr ? controller->characterState : CharacterState::Idle;
}

void BaseAbility::_characterState(CharacterState state) {
  if (BaseCharacterController* controller = _characterController.Get()) controller->characterState = state;
}

GroundedState BaseAbility::_groundedState() const {
  const BaseCharacterController* controller = _characterController.Get();
  return controller != nullptr ? controller->groundedState : GroundedState::Grounded;
}

void BaseAbility::_groundedState(GroundedState state) {
  if (BaseCharacterController* controller = _characterController.Get()) controller->groundedState = state;
}

}  // namespace vesk
