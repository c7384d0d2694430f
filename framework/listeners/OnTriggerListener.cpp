/*
 * Lets one configured kind of trigger notice through to a shared path that tests the layer, raises
 * the event and then sends the message.
 */
#include "framework/listeners/OnTriggerListener.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/VeskExtensions.h"

namespace vesk {

void OnTriggerListener::DeclareFields(engine::FieldListBuilder& f) {
  ComponentListener::DeclareFields(f);
  f.Add("layerMask", &OnTriggerListener::layerMask);
  f.Add("triggerType", &OnTriggerListener::triggerType).Names({{"Enter", 0}, {"Stay", 1}, {"Exit", 2}});
  f.Add("sendOnRigidbody", &OnTriggerListener::sendOnRigidbody);
}

void OnTriggerListener::OnTriggerEnter(engine::Collider& other) {
  if (triggerType == TriggerType::Enter) OnTrigger(other);
}

void OnTriggerListener::OnTriggerStay(engine::Collider& other) {
  if (triggerType == TriggerType::Stay) OnTrigger(other);
}

void OnTriggerListener::OnTriggerExit(engine::Collider& other) {
  if (triggerType == TriggerType::Exit) OnTrigger(other);
}

void OnTriggerListener::OnTrigger(engine::Collider& other) {
  // The collider's own layer counts here, even when its body sits on a parent with another layer;
  // the body only decides where the message goes.
  if (!VeskExtensions::IsInLayerMask(other.GetGameObject(), layerMask)) return;
  // Held as a handle: the event's calls may destroy the other side.
  engine::Handle<engine::Rigidbody> body(other.AttachedRigidbody());
  sceneEvent.Invoke();
  // Read after the event, so a bound call can still switch the message off or change its text.
  if (!WantsMessage()) return;
  if (sendOnRigidbody && body) {
    body->GetGameObject().SendMessage(message);
  } else {
    GetGameObject().SendMessage(message);
  }
}

}  // namespace vesk
