/*
 * Handles the pickup of one diamond from idle effects to removal. Start turns on the idle visuals,
 * a trigger contact goes through BehaviorHit to find the character, and Collected credits the
 * player, then shrinks the object and destroys it. The sphere collider cached in Wake doubles as
 * the used-up mark, since a disabled one reports no contacts.
 */
#include "game/BaseDiamondBehavior.h"

#include "characters/BaseCharacterController.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAnimation.h"
#include "feedback/FeedbackDispatcher.h"
#include "game/GameData.h"
#include "variables/VeskInt.h"

namespace vesk {

void BaseDiamondBehavior::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("triggerWithPlayer", &BaseDiamondBehavior::triggerWithPlayer);
  f.Add("triggerWithBot", &BaseDiamondBehavior::triggerWithBot);
  f.Add("loopingParticles", &BaseDiamondBehavior::loopingParticles);
  f.Add("collectedParticles", &BaseDiamondBehavior::collectedParticles);
}

void BaseDiamondBehavior::Wake() {
  _sphereCollider = GetComponent<engine::SphereCollider>();
  if (engine::SphereCollider* trigger = _sphereCollider.Get()) trigger->SetEnabled(true);
}

void BaseDiamondBehavior::Start() {
  if (engine::ParticleSystem* looping = loopingParticles.Get()) looping->GetGameObject().SetActive(true);
  // Activated here but not played, so the object is ready when Collected calls Play.
  if (engine::ParticleSystem* collected = collectedParticles.Get()) collected->GetGameObject().SetActive(true);
  if (engine::ParticleSystem* looping = loopingParticles.Get()) looping->Play();
  if (engine::Transform* child = GetTransform().GetChild(0)) child->GetGameObject().SetActive(true);
  for (engine::TweenAnimation* animation : GetGameObject().GetComponents<engine::TweenAnimation>()) animation->Play();
}

void BaseDiamondBehavior::OnTriggerEnter(engine::Collider& other) { BehaviorHit(other); }

void BaseDiamondBehavior::BehaviorHit(engine::Collider& collider) {
  const GameData* data = gameData();
  if (data == nullptr || !data->IsPlaying()) return;
  auto* character = collider.GetGameObject().GetComponentInParent<BaseCharacterController>(true);
  if (character == nullptr) return;
  // Disabled before the payout so that a second collider of the same character cannot collect the
  // diamond twice.
  if (engine::SphereCollider* trigger = _sphereCollider.Get()) trigger->SetEnabled(false);
  Collected(*character);
}

void BaseDiamondBehavior::Collected(BaseCharacterController& character) {
  if (character.isPlayer) {
    if (!triggerWithPlayer) return;
    if (GameData* data = gameData()) {
      if (data->diamondsLevelCount.Exists()) data->diamondsLevelCount->value(data->diamondsLevelCount->value() + 1);
      if (data->diamondsOverallCount.Exists()) {
        data->diamondsOverallCount->value(data->diamondsOverallCount->value() + 1);
      }
    }
    FeedbackDispatcher::Execute("Diamond");
  } else if (!triggerWithBot) {
    return;
  }
  // Players and allowed bots meet here: the diamond disappears for both, though counts and
  // feedback change for the player alone.
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  // The tween ends half a second later, when the diamond may already be gone; the handle then
  // yields null and the callback does nothing.
  const engine::Handle<BaseDiamondBehavior> self(this);
  engine::TransformTweens::Scale(tweens, GetTransform(), 0.0f, kShrinkDuration).OnComplete([self] {
    if (BaseDiamondBehavior* diamond = self.Get()) diamond->Destroy(&diamond->GetGameObject());
  });
  if (engine::ParticleSystem* collected = collectedParticles.Get()) {
    collected->Play();
    // Moved up to the diamond's parent so the burst is neither shrunk with the diamond nor
    // destroyed with it.
    collected->GetTransform().SetParent(GetTransform().Parent(), true);
  }
}

}  // namespace vesk
