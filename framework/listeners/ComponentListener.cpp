/*
 * Raises the event and then, if one is wanted, sends the message, all from fields that scenes fill
 * in.
 */
#include "framework/listeners/ComponentListener.h"

#include "engine/core/GameObject.h"
#include "framework/VeskExtensions.h"

namespace vesk {

void ComponentListener::DeclareFields(engine::FieldListBuilder& f) {
  engine::Behaviour::DeclareFields(f);
  f.Add("sendMessage", &ComponentListener::sendMessage);
  f.Add("message", &ComponentListener::message);
  f.Add("sceneEvent", &ComponentListener::sceneEvent);
}

void ComponentListener::Invoke() {
  sceneEvent.Invoke();
  // Tested after the event, so a bound call that changes `message` affects this same firing.
  if (WantsMessage()) GetGameObject().SendMessage(message);
}

bool ComponentListener::WantsMessage() const { return sendMessage && !VeskExtensions::IsNullOrEmpty(message); }

}  // namespace vesk
