/*
 * Looks up the spline once on waking, then lets a trigger entry pass through a chain of checks
 * before the ability gets that handle. A failed check ends the call and leaves the ability's
 * present spline as it was.
 */
#include "game/SplineTrigger.h"

#include "characters/BaseCharacterController.h"
#include "characters/movement/BaseSplineAbility.h"
#include "engine/core/GameObject.h"
#include "framework/VeskExtensions.h"
#include "game/GameData.h"
#include "game/Spline.h"
#include "variables/VeskLayerMask.h"

namespace vesk {

Spline* SplineTrigger::GetSpline() const { return _spline.Get(); }

void SplineTrigger::Wake() { _spline = GetGameObject().GetComponentInParent<Spline>(true); }

void SplineTrigger::OnTriggerEnter(engine::Collider& other) {
  const GameData* data = gameData();
  if (data == nullptr || !data->playerLayerMask.Exists()) return;
  engine::GameObject& object = other.GetGameObject();
  if (!VeskExtensions::IsInLayerMask(object, data->playerLayerMask->value())) return;
  auto* character = object.GetComponentInParent<BaseCharacterController>(true);
  if (character == nullptr) return;
  auto* ability = character->GetGameObject().GetComponent<BaseSplineAbility>();
  if (ability == nullptr) return;
  // The handle goes over even when Wake found no spline, in which case the ability loses the one
  // it had.
  ability->spline = _spline;
}

}  // namespace vesk
