/*
 * Calls Execute whenever the controller reports a phase change and its phase equals `state`, with
 * one direct check after subscribing. Without a CharacterController it neither subscribes nor
 * executes.
 */
#include "characters/StateAbility.h"

#include "characters/CharacterController.h"

namespace vesk {

CharacterController* StateAbility::_controller() const {
  return dynamic_cast<CharacterController*>(_characterController.Get());
}

void StateAbility::Start() {
  BaseAbility::Start();
  CharacterController* controller = _controller();
  if (controller == nullptr) return;
  controller->OnGameplayChange.Add([this] { OnGameplayChange(); }, this);
  OnGameplayChange();
}

void StateAbility::OnGameplayChange() {
  const CharacterController* controller = _controller();
  if (controller != nullptr && controller->gameplayState == state) Execute();
}

}  // namespace vesk
