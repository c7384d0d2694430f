/*
 * Turns a diver's touch into a point and moves the target between marked spots. A hit finds the
 * diver, checks that it has not scored here before, flashes the mesh in its colour, credits its
 * platform and finishes the diver off after a delay. The move comes later, with the event the
 * player's platform raises when it respawns after a point.
 */
#include "game/GoalTarget.h"

#include <algorithm>

#include "characters/abilities/RagdollAbility.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderingTweens.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTarget.h"
#include "framework/VeskExtensions.h"
#include "game/DivingPlatform.h"
#include "game/GameData.h"
#include "game/GameInstance.h"
#include "game/GoalTargetSpot.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"

namespace vesk {

void GoalTarget::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("ps", &GoalTarget::ps);
  f.Add("reposition", &GoalTarget::reposition);
  f.Add("mesh", &GoalTarget::mesh);
  f.Add("blacklist", &GoalTarget::blacklist);
}

bool GoalTarget::IsFirstLevel() const {
  const GameData* data = gameData();
  return data != nullptr && data->levelNumber && data->levelNumber->value() == 1;
}

void GoalTarget::Wake() {
  if (const auto instance = gameInstance()) instance->goalTarget = this;
  if (GameData* data = gameData(); data != nullptr && data->onPlayerScoreAndRespawn) {
    data->onPlayerScoreAndRespawn->BindListener(this, &GoalTarget::Move);
  }
  // Level 1 keeps the target where the scene placed it, both here and in Move.
  if (!IsFirstLevel()) MoveToRandomSpot();
}

void GoalTarget::Move() {
  if (!reposition || IsFirstLevel()) return;
  MoveToRandomSpot();
}

void GoalTarget::MoveToRandomSpot() {
  const std::vector<GoalTargetSpot*> spots = engine::FindObjectsOfType<GoalTargetSpot>(false);
  if (spots.empty()) return;
  // The draw does not exclude the current spot, so the target may stay where it is.
  GoalTargetSpot* spot = VeskExtensions::RandomItem(spots);
  GetTransform().SetPosition(spot->GetTransform().Position());
}

void GoalTarget::OnTriggerEnter(engine::Collider& other) {
  // The collider may belong to any body part, so the search starts at the top of its hierarchy.
  engine::GameObject& root = other.GetTransform().Root().GetGameObject();
  const std::vector<CharacterController*> divers = root.GetComponentsInChildren<CharacterController>(false);
  if (divers.empty()) return;
  CharacterController& diver = *divers.front();
  // A diver can enter with several colliders, and this list limits it to one point. The entry of a
  // destroyed diver reads as null and matches no living one.
  const bool known = std::any_of(blacklist.begin(), blacklist.end(),
                                 [&diver](const engine::Handle<CharacterController>& entry) {
                                   return entry.Get() == &diver;
                                 });
  if (known) return;
  blacklist.emplace_back(&diver);

  engine::TweenManager& tweens = engine::EngineTweens::Current();
  if (mesh) {
    if (engine::Material* material = mesh->GetMaterial()) {
      // Ends an earlier flash first, since the new one starts at the diver's colour and runs back
      // to the colour the material has now.
      tweens.KillTarget(material, true);
      engine::RenderingTweens::MaterialColor(tweens, *material, diver.color, 0.5f).From();
    }
  }

  // May end the level at once, if this point reaches the target score.
  if (diver.platform) diver.platform->Score();

  // Weak on the diver: after the level scene unloads the call does nothing.
  engine::Handle<CharacterController> weakDiver(&diver);
  tweens.DelayedCall(
      2.0f,
      [weakDiver] {
        if (CharacterController* alive = weakDiver.Get()) FinishOff(*alive);
      },
      true, engine::TweenTarget::Of(diver));

  if (ps) ps->Play();
}

void GoalTarget::FinishOff(CharacterController& diver) {
  // Decided when the delay ends, not at the hit: a diver in the water by then dies, any other goes
  // limp if it has the ability.
  if (diver.isSwimming) {
    diver.Death();
    return;
  }
  if (auto* ragdoll = diver.GetGameObject().GetComponentInChildren<RagdollAbility>()) ragdoll->Ragdoll();
}

}  // namespace vesk
