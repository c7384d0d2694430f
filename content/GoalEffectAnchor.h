#pragma once
// Keeps an effect template on the current level's goal target. The event
// that plays it (the player's goal) hands its copy no position, and a copy
// made without one takes the template's local pose as its world pose; so
// the template's local position is kept on the goal's world position, every
// frame, and each copy starts where the goal is.
//
// Ownership: the scene owns the anchor and the template; the anchor keeps a
// weak handle. Thread: main thread only.

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "framework/VeskBehavior.h"

namespace content {

class GoalEffectAnchor : public vesk::VeskBehavior {
 public:
  // The template to keep on the goal; none does nothing.
  engine::Handle<engine::Transform> effect;

  static void DeclareFields(engine::FieldListBuilder& f) {
    vesk::VeskBehavior::DeclareFields(f);
    f.Add("effect", &GoalEffectAnchor::effect);
  }

 protected:
  void Update() override;
};

}  // namespace content
