/*
 * Kills characters from two physics callbacks: both test the touching collider's layer first, then
 * look up the character, and do nothing when none is found.
 */
#include "game/BaseDeathTrigger.h"

#include "engine/physics/Rigidbody.h"
#include "game/PlayerLayerTest.h"

namespace vesk {

void BaseDeathTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!PlayerLayerTest::Passes(gameData(), other.GetGameObject())) return;
  if (BaseCharacterController* character = PlayerLayerTest::CharacterOf(other.GetGameObject())) character->Death();
}

void BaseDeathTrigger::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider == nullptr || !PlayerLayerTest::Passes(gameData(), collision.collider->GetGameObject())) {
    return;
  }
  // The layer test above used the collider's own object; the character is looked up from the
  // rigidbody's object when there is one.
  engine::GameObject* other = collision.rigidbody != nullptr ? &collision.rigidbody->GetGameObject()
                                                             : collision.gameObject;
  if (other == nullptr) return;
  if (BaseCharacterController* character = PlayerLayerTest::CharacterOf(*other)) character->Death();
}

}  // namespace vesk
