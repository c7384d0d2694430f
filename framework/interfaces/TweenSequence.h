#pragma once
// The multi-step tween sequence component, as the progress displays use it;
// the feedback subsystem fills in the steps.
//
// Thread: main thread only.

#include "engine/core/FieldList.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class TweenSequence : public VeskBehavior {
 public:
  // Seconds before the sequence starts, applied when the sequence is built.
  float delay = 0.0f;

  static void DeclareFields(engine::FieldListBuilder& f) {
    VeskBehavior::DeclareFields(f);
    f.Add("delay", &TweenSequence::delay);
  }

  // Builds the sequence from its steps when none exists yet (with the
  // current delay), then plays it.
  virtual void Play() = 0;
};

}  // namespace vesk
