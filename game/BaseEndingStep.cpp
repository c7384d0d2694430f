/*
 * Turns contacts with one step into a multiplier or the end of the level. Entering the trigger
 * sets the multiplier, landing ends the level or pays, and staying inside retries the end on a
 * waiting step. The three handlers share one gate, a playing game and a passing player layer, so
 * they fall silent once the state leaves Playing.
 */
#include "game/BaseEndingStep.h"

#include "engine/physics/Rigidbody.h"
#include "engine/rendering/ParticleSystem.h"
#include "game/BaseGameManager.h"
#include "game/PlayerLayerTest.h"
#include "variables/VeskBool.h"
#include "variables/VeskGameState.h"
#include "variables/VeskInt.h"

namespace vesk {

void BaseEndingStep::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("isLastStep", &BaseEndingStep::isLastStep);
  f.Add("multiplicator", &BaseEndingStep::multiplicator);
  f.Add("previousStep", &BaseEndingStep::previousStep);
  f.Add("nextStep", &BaseEndingStep::nextStep);
  f.Add("shouldWaitForCanEndLevel", &BaseEndingStep::shouldWaitForCanEndLevel);
}

void BaseEndingStep::SetMultiplicator() {
  // Assigned even when unchanged: the listeners hear every step reached.
  if (GameData* data = gameData(); data != nullptr && data->diamondsMultiplicator.Exists()) {
    data->diamondsMultiplicator->value(multiplicator);
  }
}

void BaseEndingStep::OnTriggerEnter(engine::Collider& other) {
  GameData* data = gameData();
  if (data == nullptr || !data->IsPlaying() || !PlayerLayerTest::Passes(data, other.GetGameObject())) return;
  SetMultiplicator();
  for (engine::ParticleSystem* particles : GetGameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
    particles->Play(true);
  }
}

void BaseEndingStep::OnCollisionEnter(const engine::Collision& collision) {
  GameData* data = gameData();
  if (data == nullptr || !data->IsPlaying()) return;
  // Unlike the trigger handlers, the layer test here looks at the rigidbody's object when there is
  // one, and the character is searched from that same object.
  engine::GameObject* other = collision.rigidbody != nullptr ? &collision.rigidbody->GetGameObject()
                                                             : collision.gameObject;
  if (other == nullptr || !PlayerLayerTest::Passes(data, *other)) return;
  // isLastStep is checked for landings alone; a last step that also waits can still end the level
  // through OnTriggerStay.
  if (isLastStep) {
    SetMultiplicator();
  } else {
    EndLevel(PlayerLayerTest::CharacterOf(*other));
  }
}

void BaseEndingStep::OnTriggerStay(engine::Collider& other) {
  if (!shouldWaitForCanEndLevel) return;
  GameData* data = gameData();
  if (data == nullptr || !data->IsPlaying() || !PlayerLayerTest::Passes(data, other.GetGameObject())) return;
  EndLevel(PlayerLayerTest::CharacterOf(other.GetGameObject()));
}

void BaseEndingStep::EndLevel(BaseCharacterController* characterController) {
  if (characterController == nullptr) return;
  GameData* data = gameData();
  if (data == nullptr) return;
  BaseGameManager* manager = nullptr;
  // The manager is not used further: its presence is the condition.
  if (!data->TryGetManager(manager)) return;
  // A missing canEndLevel variable counts as false, so a waiting step then does not finish the
  // level.
  if (shouldWaitForCanEndLevel && !(data->canEndLevel.Exists() && data->canEndLevel->value())) return;
  characterController->LevelFinished(true);
}

}  // namespace vesk
