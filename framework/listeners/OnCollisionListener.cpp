/*
 * Narrows three collision notices to the one configured kind and passes it through a single path:
 * layer test, event, then message. The handlers filter by kind alone, so a direct call to
 * `OnCollision` skips that filter but keeps the layer test.
 */
#include "framework/listeners/OnCollisionListener.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/VeskExtensions.h"

namespace vesk {

void OnCollisionListener::DeclareFields(engine::FieldListBuilder& f) {
  ComponentListener::DeclareFields(f);
  f.Add("sendOnRigidbody", &OnCollisionListener::sendOnRigidbody);
  f.Add("layerMask", &OnCollisionListener::layerMask);
  f.Add("collisionType", &OnCollisionListener::collisionType)
      .Names({{"Enter", 0}, {"Stay", 1}, {"Exit", 2}});
}

void OnCollisionListener::OnCollisionEnter(const engine::Collision& collision) {
  if (collisionType == CollisionType::Enter) OnCollision(collision);
}

void OnCollisionListener::OnCollisionStay(const engine::Collision& collision) {
  if (collisionType == CollisionType::Stay) OnCollision(collision);
}

void OnCollisionListener::OnCollisionExit(const engine::Collision& collision) {
  if (collisionType == CollisionType::Exit) OnCollision(collision);
}

void OnCollisionListener::OnCollision(const engine::Collision& collision) {
  // A body's object decides the layer: a collider on layer 3 whose body sits on layer 5 is tested
  // as layer 5.
  engine::GameObject* other =
      collision.rigidbody != nullptr ? &collision.rigidbody->GetGameObject() : collision.gameObject;
  if (other == nullptr || !VeskExtensions::IsInLayerMask(*other, layerMask)) return;
  // Held as a handle: the event's calls may destroy the other side.
  engine::Handle<engine::Rigidbody> body(collision.rigidbody);
  sceneEvent.Invoke();
  if (!WantsMessage()) return;
  // If the event destroyed the body, the handle is empty and the message goes to this listener's
  // own object.
  if (sendOnRigidbody && body) {
    body->GetGameObject().SendMessage(message);
  } else {
    GetGameObject().SendMessage(message);
  }
}

}  // namespace vesk
