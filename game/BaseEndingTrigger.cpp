/*
 * Finishes the level of a character that passes through a trigger: OnTriggerEnter filters the
 * contact, Trigger finds the character and reports the finish, and Feedbacks plays the effects
 * afterwards.
 */
#include "game/BaseEndingTrigger.h"

#include "engine/rendering/ParticleSystem.h"
#include "feedback/FeedbackDispatcher.h"
#include "game/PlayerLayerTest.h"

namespace vesk {

void BaseEndingTrigger::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("endLevel", &BaseEndingTrigger::endLevel);
}

void BaseEndingTrigger::OnTriggerEnter(engine::Collider& other) {
  const GameData* data = gameData();
  if (data == nullptr || !data->IsPlaying() || !PlayerLayerTest::Passes(data, other.GetGameObject())) return;
  Trigger(other.GetGameObject());
}

// A direct call skips the game-state and layer checks, so the caller must have made them; an
// object without a character has no effect.
void BaseEndingTrigger::Trigger(engine::GameObject& other) {
  BaseCharacterController* character = PlayerLayerTest::CharacterOf(other);
  if (character == nullptr) return;
  character->LevelFinished(endLevel);
  Feedbacks(character->isPlayer);
}

void BaseEndingTrigger::Feedbacks(bool isPlayer) {
  for (engine::ParticleSystem* particles : GetGameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
    particles->Play(true);
  }
  if (isPlayer) FeedbackDispatcher::Execute(std::string_view(kFinishFeedback));
}

}  // namespace vesk
