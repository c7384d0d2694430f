/*
 * Turns a reading of the diver's input source on each frame into a list of changes. Restart()
 * clears the frames and the last known touch together, and Sample() compares each new reading with
 * that touch.
 */
#include "app/InputsRecording.h"

#include <utility>

#include "characters/BaseInputs.h"
#include "characters/CharacterController.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace app {

void InputsRecording::Restart(std::string levelName) {
  _levelName = std::move(levelName);
  _frames.clear();
  _touchDown = false;
  _touchDeltaPosition = {};
}

void InputsRecording::Sample(const vesk::CharacterController* diver, float playTime) {
  const vesk::BaseInputs* inputs = diver != nullptr ? diver->inputs.Get() : nullptr;
  // Without a diver or an input source the last known touch stays as it was, so a touch held
  // across a change of diver adds no frame.
  if (inputs == nullptr) return;
  const bool down = inputs->touchDown();
  const engine::Vector2 delta = inputs->touchDeltaPosition();
  if (down == _touchDown && delta == _touchDeltaPosition) return;
  _touchDown = down;
  _touchDeltaPosition = delta;
  const engine::Transform& pose = diver->GetTransform();
  const engine::Rigidbody* body = diver->rigidbody();
  _frames.emplace_back(playTime, down, delta, pose.Position(), pose.Rotation(),
                       body != nullptr ? body->Velocity() : engine::Vector3());
}

}  // namespace app
