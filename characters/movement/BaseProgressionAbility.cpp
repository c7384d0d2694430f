/*
 * Measures how far the object has come through the level and publishes it in a shared float. Start
 * takes a baseline depth and picks the nearest finish, and the level start event takes the
 * baseline again. Each frame the progress comes from the level's spline if there is one, otherwise
 * from the depth between baseline and finish. The shared value is reset at start and afterwards
 * only raised here.
 */
#include "characters/movement/BaseProgressionAbility.h"

#include <limits>

#include "characters/BaseCharacterController.h"
#include "characters/movement/SplinePath.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "framework/VeskExtensions.h"
#include "framework/VeskUtilities.h"
#include "game/BaseEndingTrigger.h"
#include "game/GameData.h"
#include "game/GameInstance.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"

namespace vesk {

void BaseProgressionAbility::DeclareFields(engine::FieldListBuilder& f) {
  BaseAbility::DeclareFields(f);
  f.Add("levelProgression", &BaseProgressionAbility::levelProgression);
  f.Add("progression", &BaseProgressionAbility::progression);
}

void BaseProgressionAbility::Start() {
  BaseAbility::Start();
  const engine::Vector3 position = GetTransform().Position();
  // Serves until the level start event, where OnLevelStart replaces it with the depth the object
  // has by then.
  _initialZ = position.z;
  if (GameData* data = gameData()) {
    if (VeskEvent* event = data->onLevelStart.Get()) event->BindListener(this, &BaseProgressionAbility::OnLevelStart);
  }
  if (VeskFloat* variable = progression.Get()) {
    // SetProgression only raises the variable, so a value kept from an earlier run would hide new
    // progress until it was passed.
    variable->value(0.0f);
  } else if (const BaseCharacterController* controller = characterController();
             controller != nullptr && controller->isPlayer) {
    engine::Log::Info("No VeskFloat progression set for " + GetGameObject().ToString(), this);
  }
  // The nearest finish; the first of equally near ones.
  _endingTrigger = nullptr;
  // Starting from infinity lets the first trigger at a finite distance be taken. If there is none,
  // _endingTrigger stays null and only a spline can give progress.
  float nearest = std::numeric_limits<float>::infinity();
  for (BaseEndingTrigger* trigger : VeskUtilities::FindLoadedObjectsOfType<BaseEndingTrigger>(true)) {
    const float distance = engine::Vector3::Distance(position, trigger->GetTransform().Position());
    if (distance < nearest) {
      nearest = distance;
      _endingTrigger = trigger;
    }
  }
}

BaseEndingTrigger* BaseProgressionAbility::EndingTrigger() const { return _endingTrigger.Get(); }

void BaseProgressionAbility::OnLevelStart() { _initialZ = GetTransform().Position().z; }

void BaseProgressionAbility::Update() { SetProgression(); }

void BaseProgressionAbility::SetProgression() {
  VeskFloat* variable = progression.Get();
  // Without a variable to publish to, levelProgression is not updated either.
  if (variable == nullptr) return;
  const engine::Vector3 position = GetTransform().Position();
  const std::shared_ptr<GameInstance> instance = gameInstance();
  const SplinePath* path = instance != nullptr ? SplinePath::Of(instance->levelSpline) : nullptr;
  if (path != nullptr) {
    // Each frame closes the fraction kPathProgressLerp of the gap to the spline's value, so
    // levelProgression trails the real position and smooths out jumps in it.
    levelProgression = engine::Mathf::Lerp(levelProgression, path->GetSplineProgression(position), kPathProgressLerp);
  } else if (const BaseEndingTrigger* trigger = _endingTrigger.Get()) {
    // Only depth counts for this measure: with a baseline of 10 and a finish at 110, a position of
    // z 35 gives 0.25.
    const float endZ = trigger->GetTransform().Position().z;
    // A finish at the start depth gives no measurable progress.
    if (endZ != _initialZ) levelProgression = VeskExtensions::Remap(position.z, _initialZ, endZ, 0, 1);
  }
  // The published value is a high mark: going back from 0.4 to 0.3 lowers levelProgression but
  // leaves the variable at 0.4.
  if (levelProgression > variable->value()) variable->value(levelProgression);
}

}  // namespace vesk
