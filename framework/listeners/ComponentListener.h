#pragma once
// The base of the listener components that designers place on scene objects
// to turn one engine notice about that object into the scene-bound event
// `sceneEvent` and, optionally, into the scene message `message` sent by
// name. The derived classes pick the notice; this base fires.
//
// Nothing in code places listeners: scenes configure them. Firing keeps no
// state and reports nothing: an empty message, or one no component answers,
// simply has no effect, and so does a bound call without a receiver; an
// exception a bound handler throws is logged by the engine.
//
// Thread: main thread only.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/core/SceneEvent.h"

namespace vesk {

class ComponentListener : public engine::Behaviour {
 public:
  // Also send `message` by name when the listener fires.
  bool sendMessage = false;
  // The operation the message calls; empty or blank means none.
  std::string message;
  // Raised each time the listener fires: the calls a designer bound (copied
  // with the listener, their targets redirected into the copy), then the
  // callbacks code added (not copied).
  engine::SceneEvent sceneEvent;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Raises `sceneEvent`, then, when `sendMessage` is on and `message` is not
  // blank, sends `message` to this listener's own object (no receiver
  // required; an inactive object receives nothing).
  virtual void Invoke();

 protected:
  ComponentListener() = default;

  // Whether a message is to be sent at all: `sendMessage` on and `message` not blank.
  bool WantsMessage() const;
};

}  // namespace vesk
